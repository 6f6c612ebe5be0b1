#include "engine/Animation/Ragdoll.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

void Ragdoll::Reflect(TypeBuilder<Ragdoll>& b) {
    b.Field("simulated", &Ragdoll::simulated_);
    b.Field("switchOnTag", &Ragdoll::switchOnTag_);
}
TESSERA_CONTENT_NAME(Ragdoll, "Engine.Ragdoll");

std::vector<RagdollBone*> Ragdoll::Bones() const { return Object()->GetComponentsInChildren<RagdollBone>(true); }

void Ragdoll::SetSimulated(bool on) {
    simulated_ = on;
    // Parents first (the lists are depth-first), so each joint meets its parent body already switched.
    for (RagdollBone* bone : Bones()) bone->SetSimulated(on);
}

void Ragdoll::Start() {
    if (simulated_) SetSimulated(true);
}

void Ragdoll::LateUpdate() {
    // Polled after the animation phase, so the switch happens in the frame the state is entered.
    if (simulated_ || switchOnTag_.empty()) return;
    const Animator* animator = GetComponent<Animator>();
    if (animator && animator->GetCurrentStateInfo(0).IsTag(switchOnTag_)) SetSimulated(true);
}

}  // namespace Engine
