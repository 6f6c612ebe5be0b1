// Small animator helpers for panels: fire a panel element's "Action" trigger, or wait for a state to end.
#pragma once

#include <string>

#include "engine/React/Observable.h"
#include "engine/React/Unit.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::App::Presenter {

class AnimationUtil {
public:
    // Sets the trigger "Action" on the animator of `object`; nothing without one.
    static void ActionTrigger(Engine::SceneObject* object);
    // One event on the first frame of `object` in which the animator's current state on `layerIndex` is
    // `stateName` and has played through once; never without an animator.
    static Engine::Observable<Engine::Unit> Wait(Engine::SceneObject* object, const std::string& stateName,
                                                 int layerIndex);
    // The panels' gentle entrance: `object` grows from slightly small to its size with a little overshoot,
    // over about `seconds`, beside the alpha fade.
    static void Pop(Engine::SceneObject* object, float seconds);
};

}  // namespace Tessera::App::Presenter
