// The runtime's drawing subsystem: keeps the enabled cameras and renderers, advances particles and
// trails in the effects phase, and in the draw phase renders every camera, then the screen passes,
// through the active back-end (the null one until a window installs another).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeService.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Render/RenderView.h"

namespace Engine {

class Camera;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

class RenderService final : public RuntimeService {
public:
    explicit RenderService(Runtime& runtime);
    ~RenderService() override;
    static RenderService& Of(Runtime& runtime) { return runtime.Service<RenderService>(); }

    ServiceOrder Order() const override { return ServiceOrder::Render; }
    void OnPhase(FramePhase phase, float dt) override;

    RenderBackend& Backend() { return *backend_; }
    // Null installs the null back-end.
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // Cameras with a render texture first, then by depth, then by the order they were enabled.
    std::vector<Camera*> DrawOrder() const;
    const std::vector<Renderer*>& Renderers() const { return renderers_; }

    void AdvanceEffects(float dt);
    // One whole frame: every camera, then the screen passes, into the main surface.
    void DrawFrame();
    // One camera into its target, outside a frame too.
    void RenderCamera(Camera& camera);
    // What a camera would draw, sorted, shaders resolved. Solid items run by shader, so the back-end
    // changes little between them; see-through ones keep far-to-near order.
    std::vector<DrawItem> CollectItems(const RenderView& view);
    void ReadPixels(const RenderTexture* source, Texture& out);

    // A PNG under content/ by asset path ("Textures/Checker"), loaded once; null (and one logged error)
    // when it is missing or unreadable.
    Texture* LoadTexture(const std::string& path);
    // A shader from content/shaders/, parsed once; the built-in fallback (and one logged error) when missing.
    const Shader& FindShader(const std::string& name);

    // Sorting layers draw in list order; "Default" is first unless the list says otherwise, and names
    // not on the list follow in the order they are first seen.
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerIndex(const std::string& name);

    // The one directional light of lit shaders: it travels along `direction`.
    void SetLight(const Vector3& direction, const Color& color, const Color& ambient);

private:
    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> effects_;
    std::vector<Camera*> cameras_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    struct ShaderEntry {
        std::unique_ptr<Shader> shader;
        int rank = 0;
    };
    const ShaderEntry& FindShaderEntry(const std::string& name);
    std::map<std::string, ShaderEntry> shaders_;
    std::vector<std::string> sortingLayers_{"Default"};
    RenderView light_;
    std::uint64_t sequence_ = 0;
};

}  // namespace Engine
