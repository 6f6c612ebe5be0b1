/*
 * Builds the window, then the runtime that draws through it, and opens the first scene. Run
 * repeats Step, natively in a loop and in a browser from the page's callback. Each Step feeds the
 * runtime the time measured over the previous one.
 */
#include "engine/Platform/Application.h"

#include <stdexcept>
#include <thread>

#include "engine/Core/SceneLoader.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/RenderService.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/Platform/WebDataFolder.h"
#include "engine/Platform/WebPage.h"
#endif

namespace Engine {

Application::Application(RuntimeOptions runtimeOptions, Options options) : options_(std::move(options)) {
    window_ = std::make_unique<Window>(options_.window);
    // Overrides whatever the caller passed, since this runtime always has a window to draw in.
    runtimeOptions.headless = false;
#ifdef __EMSCRIPTEN__
    WebDataFolder::Install();
#endif
    runtime_ = std::make_unique<Runtime>(runtimeOptions);
    RenderService::Of(*runtime_).SetBackend(window_->CreateBackend());
    SceneLoader& scenes = runtime_->Scenes();
    if (!options_.scene.empty()) {
        // A throw here skips the destructor, but the members are still destroyed in reverse order,
        // runtime before window.
        if (scenes.BuildIndexOf(options_.scene) < 0) throw std::runtime_error("no scene named '" + options_.scene + "' in the build list");
        scenes.LoadScene(options_.scene);
    } else if (scenes.BuildCount() > 0) {
        scenes.LoadScene(0);
    }
}

Application::~Application() {
    // The runtime goes first so that its GPU resources are released while the window's GL context
    // still exists.
    runtime_.reset();
    window_.reset();
}

bool Application::Step() {
    // The clock starts at the first Step, so time spent between construction and the loop is not
    // counted.
    if (!started_) {
        last_ = Clock::now();
        started_ = true;
    }
    if (!window_->PollEvents(*runtime_)) return false;
    runtime_->Frame(elapsed_);
    window_->Present();
    ++frames_;
#ifdef __EMSCRIPTEN__
    WebPage::AfterFrame(*runtime_);
#endif
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) return false;
    Pace();
    // Read after Pace, so the elapsed time includes the sleep and covers the whole turn.
    const auto now = Clock::now();
    elapsed_ = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return true;
}

void Application::Pace() {
#ifndef __EMSCRIPTEN__
    // In a browser the page's animation frames set the pace; sleeping there would only stall the page.
    if (options_.targetFrameRate > 0) {
        // At 60 frames per second a turn is due about 16.7 ms after last_, so 10 ms of work leaves
        // about 6.7 ms to sleep. A late turn does not sleep, and the next is timed from its actual
        // end, so lost time is not caught up.
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.targetFrameRate));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
#endif
}

long Application::Run() {
#ifdef __EMSCRIPTEN__
    // The browser calls one frame per animation frame; the simulated infinite loop keeps this stack (and
    // the application the caller owns) alive instead of returning.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<Application*>(self)->Step()) emscripten_cancel_main_loop();
        },
        this, 0, 1);
#else
    while (Step()) {
    }
#endif
    return frames_;
}

}  // namespace Engine
