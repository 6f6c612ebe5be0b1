// A subsystem owned by the runtime and called at its place in the frame (tweens, animators, drawing...).
#pragma once

namespace Engine {

enum class FramePhase {
    Input,      // after the clocks, before the start pass
    Tweens,     // after the update phase
    Animation,  // after tweens
    Effects,    // after the late phase: particles and trails
    Draw,       // cameras, canvases, overlay
};

class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnPhase(FramePhase phase, float dt) = 0;
};

}  // namespace Engine
