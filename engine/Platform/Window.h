// The SDL2 window with its OpenGL 3.3 core context (WebGL 2 in a browser): portrait, resizable, letter-boxed to the reference
// aspect. It turns window, focus, mouse and touch events into runtime calls and pointer events.
#pragma once

#include <memory>
#include <string>

#include "engine/Math/Math.h"

namespace Engine {

class GlBackend;
class Runtime;

class Window {
public:
    struct Options {
        std::string title = "Tessera";
        // 0: the reference size, shrunk to fit the desktop.
        int width = 0, height = 0;
        bool hidden = false;
        bool vsync = true;
    };

    // Throws WindowError with a one-line reason when there is no display or no OpenGL 3.3.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A back-end drawing into this window's context; the window keeps its surface in step with resizes.
    std::unique_ptr<GlBackend> CreateBackend();
    // Handles pending events: pointer events are queued on the runtime's pointer, pause and focus go to
    // its components. False once the window was asked to close.
    bool PollEvents(Runtime& runtime);
    void Present();
    void SetVsync(bool on);
    // An error the player must read before the game closes: a modal box over this window.
    void ShowError(const std::string& title, const std::string& text);

    int DrawableWidth() const;
    int DrawableHeight() const;
    // The letter-boxed game rectangle in drawable pixels: x, y, width, height.
    Vector4 GameRect() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
