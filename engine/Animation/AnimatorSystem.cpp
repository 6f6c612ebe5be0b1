#include "engine/Animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/Animation/Animator.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(Runtime&) {}

AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::Add(Animator* animator) {
    const Ref<Animator> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::OnPhase(FramePhase phase, float dt) {
    if (phase != FramePhase::Animation) return;
    // By index up to the size at the start: callbacks may add animators (appended) or destroy them.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace Engine
