// Feeds the skin's animator from the actor's states: hanging idles, release, landing, walking speed, jump,
// death and the victory pose. Enemy animators derive from it.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Actor/HangingIdle.h"
#include "game/App/Game/Actor/Parameter.h"

namespace Engine {
class Animator;
}

namespace Tessera::App::Game::Actor {

class Provider;

class Animator : public Engine::Behaviour {
    TESSERA_TYPE(Animator);

public:
    // One wrapper per parameter of the actor controllers; a name the controller lacks stays invalid.
    struct Parameters {
        Parameters() = default;
        explicit Parameters(Engine::Animator* anim);

        Parameter<int> Caught;
        Parameter<trigger> Release;
        Parameter<trigger> Release2;
        Parameter<bool> Grounded;
        Parameter<float> MoveSpeed;
        Parameter<bool> Dead;
        Parameter<trigger> Complete;
        Parameter<trigger> Jump;
    };

    void Start() override;

    Parameters& Param() { return _Param; }
    Provider* Prov() const { return prov_.Get(); }

protected:
    void Bind();

    Parameters _Param;

private:
    Engine::Ref<Provider> prov_;
    bool isStale_ = false;
    bool isReleased_ = false;
    float idleTimer_ = HangingIdle::FirstSec;
};

}  // namespace Tessera::App::Game::Actor
