/*
 * Turns the registered cameras and renderers into back-end calls, once per draw phase. For each
 * camera, RenderCamera sets the target, clears it, and has CollectItems gather, complete and sort
 * what the renderers offer; the screen quads follow on the main surface. Textures and shaders are
 * loaded the first time an item needs them and then kept by name, failures included. Cameras and
 * renderers are held as plain pointers, so they must be removed before they are destroyed.
 */
#include "engine/Render/RenderService.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/NullBackend.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Render/Shader.h"

namespace Engine {

RenderService::RenderService(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullBackend>()) {
    light_.lightDirection = glm::normalize(Vector3(-0.3f, -0.5f, 1.0f));
}

// Defined here because the header only forward-declares Shader, and destroying the owned shaders
// needs the full type.
RenderService::~RenderService() = default;

void RenderService::OnPhase(FramePhase phase, float dt) {
    if (phase == FramePhase::Effects) AdvanceEffects(dt);
    if (phase == FramePhase::Draw) DrawFrame();
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderService::Add(Renderer* renderer) {
    // A second Add of the same renderer does nothing, so it is not drawn twice. AdvancesEffects is
    // asked only here; a later change of its answer goes unnoticed until the renderer is added
    // again.
    if (std::find(renderers_.begin(), renderers_.end(), renderer) != renderers_.end()) return;
    renderers_.push_back(renderer);
    if (renderer->AdvancesEffects()) effects_.push_back(renderer);
}

void RenderService::Remove(Renderer* renderer) {
    std::erase(renderers_, renderer);
    std::erase(effects_, renderer);
}

void RenderService::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderService::Remove(Camera* camera) { std::erase(cameras_, camera); }

// Texture cameras go first so that later cameras can show their images in the same frame: one with
// depth 10 still precedes a main-surface camera with depth -1. The stable sort keeps equal cameras
// in registration order.
std::vector<Camera*> RenderService::DrawOrder() const {
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    return order;
}

void RenderService::AdvanceEffects(float dt) {
    // An effect may disable others while it advances: walk handles, not the live list.
    std::vector<Ref<Renderer>> live(effects_.begin(), effects_.end());
    // The second lookup skips effects that still exist but were removed during this walk. Those
    // added meanwhile wait for the next call.
    for (auto& r : live)
        if (Renderer* e = r.Get(); e && std::find(effects_.begin(), effects_.end(), e) != effects_.end())
            e->AdvanceEffects(dt);
}

std::vector<DrawItem> RenderService::CollectItems(const RenderView& view) {
    std::vector<DrawItem> items;
    for (Renderer* r : renderers_) {
        // Layer 3 tests bit 8 of the mask. Collect must not add or remove renderers, since this
        // loop walks the live list.
        if (!(view.cullingMask & (1 << r->Object()->Layer()))) continue;
        r->Collect(view, items);
    }
    for (DrawItem& item : items) {
        const ShaderEntry& entry = FindShaderEntry(item.material->ShaderName());
        const Shader& shader = *entry.shader;
        item.shader = &shader;
        item.shaderRank = entry.rank;
        // A negative queue on the material means the shader's own queue applies.
        item.queue = item.material->RenderQueue() >= 0 ? item.material->RenderQueue() : shader.Queue();
        // The counter settles ties by collection order, so surfaces at equal depth do not swap
        // between frames.
        item.sequence = sequence_++;
        // Writes the loaded texture into the material itself, so later passes skip the lookup.
        // After a failed load the property stays null and is tried again, but LoadTexture answers
        // from its cache without reading the file.
        for (auto& [name, prop] : const_cast<Material*>(item.material)->MutableProperties())
            if (prop.kind == Material::Property::Kind::Texture && !prop.texture && !prop.texturePath.empty())
                prop.texture = LoadTexture(prop.texturePath);
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // See-through things draw far to near. Solid ones run by shader (fewer program changes), then near
        // to far, so hidden pixels are skipped early. Not by material: where two surfaces of one shader lie
        // at the same depth the later one shows, and that must stay the nearer-centred one.
        if (a.queue >= 2500) {
            // Depths 2 and 8 draw as 8, 2 here, but as 2, 8 in the solid branch when the shader is
            // the same.
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.sequence < b.sequence;
        }
        if (a.shaderRank != b.shaderRank) return a.shaderRank < b.shaderRank;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.sequence < b.sequence;
    });
    return items;
}

void RenderService::RenderCamera(Camera& camera) {
    RenderView view = camera.View();
    view.lightDirection = light_.lightDirection;
    view.lightColor = light_.lightColor;
    view.ambient = light_.ambient;
    // Must come before Clear, which acts on the current target.
    backend_->SetTarget(camera.TargetTexture(), camera.PixelRect());
    switch (camera.GetClearFlags()) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor: backend_->Clear(true, true, camera.BackgroundColor()); break;
        // Keeps the colours already in the target, so this camera draws over earlier ones.
        case Camera::ClearFlags::Depth: backend_->Clear(false, true, {}); break;
        case Camera::ClearFlags::Nothing: break;
    }
    const auto items = CollectItems(view);
    backend_->Draw(view, items);
}

void RenderService::DrawFrame() {
    backend_->BeginFrame();
    for (Camera* camera : DrawOrder()) RenderCamera(*camera);
    const auto quads = ScreenPasses::Collect(runtime_);
    const int w = Screen::Width(), h = Screen::Height();
    // The last camera may have left a texture or a smaller rectangle as the target.
    backend_->SetTarget(nullptr, {0, 0, w, h});
    backend_->DrawScreenQuads(quads, w, h);
    backend_->EndFrame();
}

void RenderService::ReadPixels(const RenderTexture* source, Texture& out) { backend_->ReadPixels(source, out); }

// A failed load is stored as null, so the error is logged once and a file added later is not
// picked up. The service owns the texture.
Texture* RenderService::LoadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    try {
        tex = Texture::LoadPng(runtime_.Assets().Resolve(path));
        tex->SetName(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("texture \"") + path + "\": " + e.what());
    }
    return textures_.emplace(path, std::move(tex)).first->second.get();
}

const Shader& RenderService::FindShader(const std::string& name) { return *FindShaderEntry(name).shader; }

// The fallback is stored under the missing name. References stay valid as shaders are added,
// because a map does not move its entries.
const RenderService::ShaderEntry& RenderService::FindShaderEntry(const std::string& name) {
    if (auto it = shaders_.find(name); it != shaders_.end()) return it->second;
    std::unique_ptr<Shader> shader;
    try {
        shader = std::make_unique<Shader>(Shader::Parse(name, runtime_.Assets().Text("shaders/" + name)));
    } catch (const std::exception& e) {
        Log::Error(std::string("shader \"") + name + "\": " + e.what() + "; drawing with the fallback shader");
        shader = std::make_unique<Shader>(Shader::Fallback());
    }
    // Taken before the insertion, so ranks run 0, 1, 2 in order of first use.
    const int rank = static_cast<int>(shaders_.size());
    return shaders_.emplace(name, ShaderEntry{std::move(shader), rank}).first->second;
}

// Replaces the whole list, including names appended by lookups, so indices handed out earlier may
// no longer fit.
void RenderService::SetSortingLayers(std::vector<std::string> names) { sortingLayers_ = std::move(names); }

// Looking up an unknown name adds it: with only "Default" listed, a new name gets 1, and 1 again
// next time.
int RenderService::SortingLayerIndex(const std::string& name) {
    for (std::size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    sortingLayers_.push_back(name);
    return static_cast<int>(sortingLayers_.size()) - 1;
}

// Only the direction counts, not its length, but it must not be zero, which cannot be normalized.
// Cameras rendered from now on use the new light.
void RenderService::SetLight(const Vector3& direction, const Color& color, const Color& ambient) {
    light_.lightDirection = glm::normalize(direction);
    light_.lightColor = color;
    light_.ambient = ambient;
}

}  // namespace Engine
