// Plays an actor's effects: the victory spray when the stage is complete, blood where it dies.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Game::Actor {

class Effector : public Engine::Behaviour {
    TESSERA_TYPE(Effector);

public:
    void Start() override;
};

}  // namespace Tessera::App::Game::Actor
