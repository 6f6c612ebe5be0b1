/*
 * Draws a texture on a quad that is rebuilt only when its size or mirroring changes. Collect
 * resolves the texture, refreshes the quad, updates a material owned by this renderer and emits
 * one item with it. The texture comes either from code or from a path, and setting one discards
 * the other.
 */
#include "engine/Render/SpriteRenderer.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Texture.h"

namespace Engine {

TESSERA_REGISTER_DERIVED(SpriteRenderer, Renderer, _Sprite, _Color, _FlipX, _FlipY, _PixelsPerUnit);
TESSERA_CONTENT_NAME(SpriteRenderer, "Engine.SpriteRenderer");
TESSERA_FILE_FIELD(SpriteRenderer, "_Sprite", Picture);

SpriteRenderer::SpriteRenderer() : material_(std::make_unique<Material>("sprite")) {}
SpriteRenderer::~SpriteRenderer() = default;

Texture* SpriteRenderer::Sprite() const { return texture_.Get(); }

void SpriteRenderer::SetSprite(Texture* texture) {
    texture_ = texture;
    _Sprite.clear();
}

void SpriteRenderer::SetSpritePath(std::string path) {
    _Sprite = std::move(path);
    texture_ = nullptr;
}

Texture* SpriteRenderer::Resolve() {
    // While texture_ stays null and a path is set, each call tries to load again.
    if (!texture_ && !_Sprite.empty())
        if (auto* runtime = Runtime::Current()) texture_ = RenderService::Of(*runtime).LoadTexture(_Sprite);
    return texture_.Get();
}

Vector2 SpriteRenderer::Size() const {
    const Texture* t = texture_.Get();
    // Reads texture_ without loading it, so a sprite known only by path measures 1 x 1 until
    // Collect has resolved it.
    if (!t || _PixelsPerUnit <= 0) return {1, 1};
    return {static_cast<float>(t->Width()) / _PixelsPerUnit, static_cast<float>(t->Height()) / _PixelsPerUnit};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Vector2 s = Size();
    return {GetTransform().Position(), GetTransform().LossyScale() * Vector3(s.x / 2, s.y / 2, 0)};
}

void SpriteRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    Texture* tex = Resolve();
    // Has to follow Resolve, or the first draw would use the placeholder size.
    const Vector2 size = Size();
    const Vector4 key{size.x, size.y, _FlipX ? 1.0f : 0.0f, _FlipY ? 1.0f : 0.0f};
    // built_ starts at -1 in every component, which no key can equal, so the first call builds the
    // quad.
    if (key != built_) {
        built_ = key;
        // A 200 x 100 texture at 100 pixels per unit is 2 x 1, so the corners lie at x = ±1 and y
        // = ±0.5.
        const float hx = size.x / 2, hy = size.y / 2;
        // Mirroring swaps texture coordinates and leaves the corners alone: with _FlipX, u runs
        // from 1 to 0.
        const float u0 = _FlipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = _FlipY ? 1.0f : 0.0f, v1 = 1 - v0;
        mesh_.SetVertices({{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}});
        mesh_.SetUv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        mesh_.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh_.SetTriangles({0, 1, 2, 0, 2, 3});
    }
    // A designer material may choose the shader; the picture and tint always come from here.
    if (const Material* custom = SharedMaterial()) material_->SetShader(custom->ShaderName());
    material_->SetTexture("_MainTex", tex);
    material_->SetColor(_Color);
    Emit(view, &mesh_, GetTransform().LocalToWorld(), out, material_.get());
}

}  // namespace Engine
