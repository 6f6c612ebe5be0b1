// A textured rectangle in the object's x-y plane, sized by the texture's pixels per unit, tinted and
// optionally mirrored; seen from both sides and blended.
#pragma once

#include <memory>
#include <string>

#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"
#include "engine/Core/IAlphaTarget.h"

namespace Engine {

class Texture;

class SpriteRenderer : public Renderer, public IAlphaTarget {
    TESSERA_TYPE(SpriteRenderer);

public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // The picture: one set in code, else the designer's asset path (loaded on first draw).
    Texture* Sprite() const;
    void SetSprite(Texture* texture);
    const std::string& SpritePath() const { return _Sprite; }
    void SetSpritePath(std::string path);
    const Color& GetColor() const { return _Color; }
    void SetColor(const Color& c) { _Color = c; }
    bool FlipX() const { return _FlipX; }
    void SetFlipX(bool on) { _FlipX = on; }
    bool FlipY() const { return _FlipY; }
    void SetFlipY(bool on) { _FlipY = on; }
    float PixelsPerUnit() const { return _PixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _PixelsPerUnit = ppu; }
    // Size in local units (the texture's pixels over pixels per unit; 1 x 1 without a texture).
    Vector2 Size() const;

    float Alpha() const override { return _Color.a; }
    void SetAlpha(float alpha) override { _Color.a = alpha; }

    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    Texture* Resolve();

    std::string _Sprite;
    Color _Color{1, 1, 1, 1};
    bool _FlipX = false;
    bool _FlipY = false;
    float _PixelsPerUnit = 100;
    Ref<Texture> texture_;
    std::unique_ptr<Material> material_;
    Mesh mesh_;
    Vector4 built_{-1, -1, -1, -1};
};

}  // namespace Engine
