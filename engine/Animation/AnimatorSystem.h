// Advances every live, enabled animator of a runtime once a frame, in the animation phase, in creation order.
#pragma once

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeService.h"

namespace Engine {

class Animator;
class Runtime;

class AnimatorSystem final : public RuntimeService {
public:
    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem() override;

    ServiceOrder Order() const override { return ServiceOrder::Animators; }
    void OnPhase(FramePhase phase, float dt) override;
    // Animators added while the phase runs first advance in the next frame.
    void Add(Animator* animator);
    std::size_t Count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace Engine
