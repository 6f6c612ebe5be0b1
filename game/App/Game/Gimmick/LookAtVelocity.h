// Turns a flying body to face where it is going, until the body stops dead.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class RigidBody;
}

namespace Tessera::App::Game::Gimmick {

class LookAtVelocity : public Engine::Behaviour {
    TESSERA_TYPE(LookAtVelocity);

public:
    void Start() override;

private:
    Engine::Ref<Engine::RigidBody> _Rigid;
};

}  // namespace Tessera::App::Game::Gimmick
