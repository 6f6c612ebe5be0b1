#include "engine/Platform/Screenshot.h"

#include <stdexcept>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Screen.h"
#include "engine/Render/Texture.h"

namespace Engine {

namespace {
std::string lastRenderer;

// Screen size is process-wide: put it back whatever happens.
struct ScreenSizeScope {
    int w = Screen::Width(), h = Screen::Height();
    ~ScreenSizeScope() { Screen::SetSize(w, h); }
};
}  // namespace

const std::string& Screenshot::LastRenderer() { return lastRenderer; }

std::unique_ptr<Texture> Screenshot::Capture(const ScreenshotOptions& options) {
    if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("screenshot size must be positive");
    ScreenSizeScope restore;
    Window::Options wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = 64;
    wo.height = 64;
    Window window(wo);
    Screen::SetSize(options.width, options.height);

    auto texture = std::make_unique<Texture>(options.width, options.height);
    {
        RuntimeOptions ro;
        ro.headless = false;
        ro.contentRoot = options.contentRoot;
        ro.dataDir = options.dataDir;
        ro.seed = options.seed;
        Runtime runtime(ro);
        auto backend = std::make_unique<GlBackend>();
        backend->UseOffscreenSurface(options.width, options.height);
        lastRenderer = backend->Describe();
        RenderService& render = RenderService::Of(runtime);
        render.SetBackend(std::move(backend));
        if (!options.scene.empty()) {
            if (runtime.Scenes().BuildIndexOf(options.scene) < 0)
                throw std::runtime_error("no scene named '" + options.scene + "' in the build list");
            runtime.Scenes().LoadScene(options.scene);
            // The load completes at the end of this first frame.
            runtime.Frame();
        }
        if (options.prepare) options.prepare(runtime);
        for (long i = 0; i < options.frames; ++i) runtime.Frame();
        render.ReadPixels(nullptr, *texture);
    }
    return texture;
}

}  // namespace Engine
