// A trigger zone that reports every actor entering it; the zones that steer, play effects or end the stage
// derive from it.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Actor {
class IAction;
class Provider;
}  // namespace Tessera::App::Game::Actor

namespace Tessera::App::Game::Gimmick {

class ActionBase : public Engine::Behaviour {
    TESSERA_TYPE(ActionBase);

public:
    struct HitData {
        // Null for a walker that is no actor.
        Engine::Ref<Actor::Provider> Prov;
        Engine::Ref<Actor::IAction> Act;
        // The zone's own collider.
        Engine::Ref<Engine::Collider> Coll;
    };

    ActionBase();
    ~ActionBase() override;

    // Subclasses run this first, then subscribe to the entries.
    void Start() override;

    Engine::Observable<HitData> OnHitObservable() const { return _HitStream.AsObservable(); }

protected:
    Engine::Ref<Engine::Collider> _Collider;

private:
    Engine::Subject<HitData> _HitStream;
};

}  // namespace Tessera::App::Game::Gimmick
