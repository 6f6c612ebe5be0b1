/*
 * Opens an SDL window with a GL context, feeds its events to the runtime and shows finished
 * frames. The measured drawable size and game rectangle are the shared state: the constructor
 * fills them, a size change refreshes them, and both the back-end's surface and the conversion of
 * pointer positions read them. Measuring also sets the process-wide Screen size. PollEvents has to
 * run regularly, because resizes, focus, pause and input take effect only there.
 */
#include "engine/Platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Platform/Letterbox.h"
#include "engine/Platform/WindowError.h"
#include "engine/Render/GlBackend.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Screen.h"

namespace Engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // These sizes and the rectangle are a snapshot from the last Measure, and start at 1 so that
    // nothing divides or scales by an empty area.
    int drawableWidth = 1, drawableHeight = 1;
    Vector4 rect{0, 0, 1, 1};
    bool mouseHeld = false;
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;

    // Call this after every size change and before using the rectangle. The order matters: the fit
    // needs the new drawable size, and Screen takes its size from the fitted rectangle (z is the
    // width, w the height), not from the whole drawable.
    void Measure() {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        rect = Letterbox::Fit(drawableWidth, drawableHeight, Screen::ReferenceWidth, Screen::ReferenceHeight);
        Screen::SetSize(static_cast<int>(rect.z), static_cast<int>(rect.w));
    }
    // On a high-density display the drawable has more pixels than the window has units: 1600
    // pixels over 800 units gives 2. The horizontal ratio serves both axes, and a window without
    // width falls back to 1.
    float PixelScale() const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return w > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(w) : 1.0f;
    }
    Vector2 FromWindow(float x, float y) const {
        return Letterbox::ToGamePixels({x, y}, PixelScale(), drawableHeight, rect);
    }
    // Multiplying by the drawable size already yields pixels, hence the scale of 1. With a
    // drawable 1000 high, ny = 0.25 is 250 from the top and so 750 from the bottom, before the
    // rectangle's offset is taken off.
    Vector2 FromFinger(float nx, float ny) const {
        // Finger positions are fractions of the window.
        return Letterbox::ToGamePixels({nx * static_cast<float>(drawableWidth), ny * static_cast<float>(drawableHeight)}, 1.0f,
                                       drawableHeight, rect);
    }
};

Window::Window(const Options& options) : impl_(std::make_unique<Impl>()) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Without a Wayland session, probing for one only prints a warning: go straight to X11, then offscreen.
    if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
#endif
    // The destructor does not run when a constructor throws, so each later failure has to undo by
    // hand what was set up before it, starting with this call.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError() +
                          " (no display? under a headless machine run it inside xvfb-run)");
    // Without a display SDL falls back to drivers that draw nowhere: fine for hidden windows, not for play.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: no display (set DISPLAY, or run inside xvfb-run)");
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2: every call the renderer makes is in GL ES 3.0, and its shaders take the ES prelude.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads the GL attributes when it creates the window and context, so they must all be set
    // before that point.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    int width = options.width, height = options.height;
    // One missing side discards both, so the window keeps the reference shape. With 1000 usable
    // units of height and a 500 x 1000 reference, the height becomes 900 and the width 900 * 500 /
    // 1000 = 450.
    if (width <= 0 || height <= 0) {
        height = Screen::ReferenceHeight;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) height = std::min(height, usable.h * 9 / 10);
        width = height * Screen::ReferenceWidth / Screen::ReferenceHeight;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl_->window) {
        // The reason is copied first, because the clean-up calls may overwrite SDL's error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: " + why);
    }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Mesa's drivers can carry out GL calls on a thread of their own, so the software renderer's vertex and
    // triangle set-up leaves the main thread. Read when the context is made; a value already set wins.
    setenv("mesa_glthread", "true", 0);
#endif
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#ifdef __EMSCRIPTEN__
        throw WindowError("cannot create a WebGL 2 context: " + why);
#else
        throw WindowError("cannot create an OpenGL 3.3 core context: " + why);
#endif
    }
    // The swap interval belongs to the current context, so the context is made current before
    // vsync is set.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SetVsync(options.vsync);
    impl_->Measure();
}

Window::~Window() {
    // Teardown reverses the set-up: the context goes while its window still exists, and the video
    // subsystem goes last.
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<GlBackend> Window::CreateBackend() {
    auto backend = std::make_unique<GlBackend>();
    // The back-end gets the size as measured now; later sizes reach it through PollEvents, once it
    // is the runtime's render back-end.
    backend->UseWindowSurface(impl_->drawableWidth, impl_->drawableHeight, impl_->rect);
    return backend;
}

bool Window::PollEvents(Runtime& runtime) {
    Impl& s = *impl_;
    Pointer& pointer = runtime.Input();
    bool open = true;
    SDL_Event e;
    // The queue is drained even after a quit request, so events behind it are still delivered and
    // only the return value tells of the quit.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Measuring comes first, so that the back-end receives the new size. The
                        // cast yields null for a back-end of another kind, which is then left
                        // alone.
                        s.Measure();
                        if (auto* gl = dynamic_cast<GlBackend*>(&RenderService::Of(runtime).Backend()))
                            gl->UseWindowSurface(s.drawableWidth, s.drawableHeight, s.rect);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: runtime.SendApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: runtime.SendApplicationPause(false); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: runtime.SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.SendApplicationPause(false); break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as mouse events; the finger events below handle those.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                s.mouseHeld = true;
                pointer.Queue({0, Pointer::EventType::Press, s.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are queued whether or not the button is held, so the pointer also follows
                // a hovering mouse.
                pointer.Queue({0, Pointer::EventType::Move, s.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here; a button that went down elsewhere
                // gives no stray Release.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseHeld) break;
                s.mouseHeld = false;
                pointer.Queue({0, Pointer::EventType::Release, s.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_FINGERDOWN:
                // The pointer follows one finger; others count only when multi-touch is on and the first is up.
                if (s.fingerDown) break;
                // The count includes the finger that has just landed, so more than 1 means another
                // was already resting on the device.
                if (!pointer.MultiTouch() && SDL_GetNumTouchFingers(e.tfinger.touchId) > 1) break;
                s.fingerDown = true;
                s.primaryFinger = e.tfinger.fingerId;
                pointer.Queue({0, Pointer::EventType::Press, s.FromFinger(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERMOTION:
                if (s.fingerDown && e.tfinger.fingerId == s.primaryFinger)
                    pointer.Queue({0, Pointer::EventType::Move, s.FromFinger(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERUP:
                if (s.fingerDown && e.tfinger.fingerId == s.primaryFinger) {
                    // A second finger still resting does not take over: its moves are ignored, and
                    // only a new finger-down starts the next press.
                    s.fingerDown = false;
                    pointer.Queue({0, Pointer::EventType::Release, s.FromFinger(e.tfinger.x, e.tfinger.y)});
                }
                break;
            default: break;
        }
    }
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

// An interval of 1 makes a swap wait for the display's refresh; 0 swaps at once.
void Window::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::ShowError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), impl_->window);
}

int Window::DrawableWidth() const { return impl_->drawableWidth; }
int Window::DrawableHeight() const { return impl_->drawableHeight; }
Vector4 Window::GameRect() const { return impl_->rect; }

}  // namespace Engine
