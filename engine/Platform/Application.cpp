#include "engine/Platform/Application.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/Core/SceneLoader.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/RenderService.h"

namespace Engine {

Application::Application(RuntimeOptions runtimeOptions, Options options) : options_(std::move(options)) {
    window_ = std::make_unique<Window>(options_.window);
    runtimeOptions.headless = false;
    runtime_ = std::make_unique<Runtime>(runtimeOptions);
    RenderService::Of(*runtime_).SetBackend(window_->CreateBackend());
    SceneLoader& scenes = runtime_->Scenes();
    if (!options_.scene.empty()) {
        if (scenes.BuildIndexOf(options_.scene) < 0) throw std::runtime_error("no scene named '" + options_.scene + "' in the build list");
        scenes.LoadScene(options_.scene);
    } else if (scenes.BuildCount() > 0) {
        scenes.LoadScene(0);
    }
}

Application::~Application() {
    runtime_.reset();
    window_.reset();
}

long Application::Run() {
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    auto last = Clock::now();
    // The first frame sees one nominal frame of time rather than the whole start-up.
    double elapsed = 1.0 / 60.0;
    while (window_->PollEvents(*runtime_)) {
        runtime_->Frame(elapsed);
        window_->Present();
        ++frames;
        if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
        if (options_.targetFrameRate > 0) {
            const auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.targetFrameRate));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
        const auto now = Clock::now();
        elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    return frames;
}

}  // namespace Engine
