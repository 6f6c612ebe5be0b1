/*
 * Enters the animation enums, assets and components into a registry supplied by the caller, each
 * class under a name prefixed with "Engine.". Nothing is kept here, so each registry needs its own
 * call.
 */
#include "engine/Animation/AnimationTypes.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorStateObserver.h"
#include "engine/Animation/Ragdoll.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    // The names follow the order of the enumerators, and the two AnimationClip lists repeat those
    // in AnimationClip.cpp; a new enumerator has to be added in each place at the same position.
    registry.AddEnum<AnimationClip::Property>({"Position", "Rotation", "Scale"});
    registry.AddEnum<AnimationClip::Interpolation>({"Linear", "Smooth", "Constant"});
    registry.AddEnum<AnimatorController::ParameterType>({"Float", "Int", "Bool", "Trigger"});
    registry.AddEnum<AnimatorController::ConditionMode>({"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"});
    registry.AddEnum<AnimatorController::LoopMode>({"Clip", "Loop", "Once"});
    registry.AddEnum<RagdollBone::Shape>({"Box", "Sphere", "Capsule"});
    registry.Add<AnimationClip>("Engine.AnimationClip");
    registry.Add<AnimatorController>("Engine.AnimatorController");
    registry.Add<Animator>("Engine.Animator");
    registry.Add<AnimatorStateObserver>("Engine.AnimatorStateObserver");
    registry.Add<RagdollBone>("Engine.RagdollBone");
    registry.Add<Ragdoll>("Engine.Ragdoll");
}

}  // namespace Engine
