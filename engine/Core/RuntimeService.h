// A subsystem owned by the runtime and called at its place in the frame (tweens, animators, drawing...).
#pragma once

namespace Engine {

enum class FramePhase {
    Input,      // after the clocks, before the start pass
    Tweens,     // after the update phase
    Animation,  // after tweens
    Effects,    // after the late phase: the overlay's drawers, particles and trails
    Draw,       // cameras, canvases, overlay
};

// Where a service runs within every phase, first to last. The order is written here rather than left to
// the order services happen to be created in, so a frame runs alike whatever a scene builds first.
// Services sharing a slot run in creation order.
enum class ServiceOrder {
    Audio,      // input: voices advance by the time since the last frame, before a press can start one
    UiEvents,   // input: presses, drags and releases reach the canvases
    Tweens,     // tweens
    Animators,  // animation
    Overlay,    // effects: the overlay's game drawers, first so that effects they start advance this frame
    Render,     // effects: particles and trails; draw: cameras, then canvases and the overlay
    Idle,       // state held for other services between phases (fonts, screen passes)
};

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual ServiceOrder Order() const = 0;
    virtual void OnPhase(FramePhase phase, float dt) = 0;
};

}  // namespace Engine
