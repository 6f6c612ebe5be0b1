// The windowed game: a window, a runtime drawing through OpenGL, and the main loop with frame pacing
// (vertical sync on or off, a target frame rate) fed by real elapsed time.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/Core/Runtime.h"
#include "engine/Platform/Window.h"

namespace Engine {

class Application {
public:
    struct Options {
        Window::Options window;
        // 0: as fast as the swap allows.
        int targetFrameRate = 60;
        // Scene to open first: a name from the build list, or build index 0 when empty.
        std::string scene;
        // 0: until the window closes.
        long maxFrames = 0;
    };

    // Opens the window first, so a missing display fails (WindowError) before anything else starts.
    Application(RuntimeOptions runtimeOptions, Options options);
    ~Application();

    Runtime& GetRuntime() { return *runtime_; }
    Window& GetWindow() { return *window_; }
    void SetVsync(bool on) { window_->SetVsync(on); }
    void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps; }

    // Runs frames until the window closes (or maxFrames); returns the number of frames run. In a browser
    // the page calls the frames: this hands the loop over and does not return to its caller.
    long Run();
    // One turn of the loop: events, the runtime's frame, the swap, then waiting out the frame's time
    // natively. False once the window was asked to close (no frame ran) or maxFrames have run.
    bool Step();

private:
    using Clock = std::chrono::steady_clock;
    void Pace();

    Options options_;
    // Declared before the runtime so the GL context outlives every GPU resource.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Runtime> runtime_;
    long frames_ = 0;
    Clock::time_point last_;
    // The first frame sees one nominal frame of time rather than the whole start-up.
    double elapsed_ = 1.0 / 60.0;
    bool started_ = false;
};

}  // namespace Engine
