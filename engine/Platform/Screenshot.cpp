#include "engine/Platform/Screenshot.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Platform/Letterbox.h"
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
    // The game sees the letter-boxed rectangle a window of this size would give it, so a picture of another
    // shape than the portrait screen shows the whole layout between bars, never a layout cut to fit.
    const Vector4 rect = Letterbox::Fit(options.width, options.height, Screen::ReferenceWidth, Screen::ReferenceHeight);
    const int gameWidth = static_cast<int>(rect.z), gameHeight = static_cast<int>(rect.w);
    Screen::SetSize(gameWidth, gameHeight);

    Texture game(gameWidth, gameHeight);
    {
        RuntimeOptions ro;
        ro.headless = false;
        ro.contentRoot = options.contentRoot;
        ro.dataDir = options.dataDir;
        ro.seed = options.seed;
        Runtime runtime(ro);
        auto backend = std::make_unique<GlBackend>();
        backend->UseOffscreenSurface(gameWidth, gameHeight);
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
        render.ReadPixels(nullptr, game);
    }

    // The bars are the window's clear colour.
    auto picture = std::make_unique<Texture>(options.width, options.height);
    std::vector<std::uint8_t>& out = picture->MutablePixels();
    for (std::size_t i = 0; i < out.size(); i += 4) out[i] = out[i + 1] = out[i + 2] = 0, out[i + 3] = 255;
    const auto rowBytes = static_cast<std::size_t>(gameWidth) * 4;
    const std::vector<std::uint8_t>& in = game.Pixels();
    for (int y = 0; y < gameHeight; ++y) {
        const auto to = (static_cast<std::size_t>(y + static_cast<int>(rect.y)) * static_cast<std::size_t>(options.width) +
                         static_cast<std::size_t>(rect.x)) * 4;
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes), rowBytes,
                    out.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return picture;
}

}  // namespace Engine
