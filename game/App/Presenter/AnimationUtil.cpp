/*
 * Stateless helpers that act on whatever scene object the caller hands in and tolerate a null one.
 */
#include "game/App/Presenter/AnimationUtil.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/React/Streams.h"
#include "engine/Tween/Tweens.h"

namespace Tessera::App::Presenter {

void AnimationUtil::ActionTrigger(Engine::SceneObject* object) {
    if (!object) return;
    if (auto* anim = object->GetComponent<Engine::Animator>()) anim->SetTrigger("Action");
}

Engine::Observable<Engine::Unit> AnimationUtil::Wait(Engine::SceneObject* object, const std::string& stateName,
                                                     int layerIndex) {
    Engine::Ref<Engine::Animator> anim = object ? object->GetComponent<Engine::Animator>() : nullptr;
    return Engine::EveryUpdate()
        .Where([anim, stateName, layerIndex](long) {
            // Tested again every frame, because the animator is looked up once but may be gone
            // before the state ends.
            if (!anim) return false;
            const Engine::AnimatorStateInfo info = anim->GetCurrentStateInfo(layerIndex);
            // A normalized time of 1.0 is one full pass of the state, whatever its length in
            // seconds.
            return info.IsName(stateName) && info.normalizedTime >= 1.0f;
        })
        .First()
        .AsUnitObservable();
}

void AnimationUtil::Pop(Engine::SceneObject* object, float seconds) {
    if (!object) return;
    Engine::Transform& tf = object->GetTransform();
    // The scale is set outright and ends at 1.0, not at what it was before. With `seconds` 0.25
    // the tween lasts 0.35 s.
    tf.SetLocalScale(Engine::Vector3(0.86f));
    Engine::Tweens::Scale(tf, 1.0f, seconds * 1.4f).SetEase(Engine::Ease::OutBack);
}

}  // namespace Tessera::App::Presenter
