// Moves an actor's state machine on (held, free, landed, dead) from the game status, its vitality, rope
// cuts and landings, and sets its rigid body up for each phase.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Subject.h"
#include "engine/React/Unit.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::App::Game::Actor {

class Provider;

class Controller : public Engine::Behaviour, public Rope::ICutRope {
    TESSERA_TYPE(Controller);

public:
    void Notification() override;
    void Awake() override;
    virtual void OnLanding();

    // Whether `object` is still tied by a fixed joint that nobody is about to remove.
    static bool HoldsFixedJoint(const Engine::SceneObject& object);

protected:
    Engine::Subject<Engine::Unit> _StreamCutRope;
    Engine::Ref<Provider> _Prov;
};

}  // namespace Tessera::App::Game::Actor
