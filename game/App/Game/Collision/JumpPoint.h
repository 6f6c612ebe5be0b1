// A spot that launches any jumping body entering its trigger from where the spot stands.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"

namespace Tessera::App::Game::Collision {

class JumpPoint : public Engine::Behaviour {
    TESSERA_TYPE(JumpPoint);

public:
    void Start() override;

private:
    Engine::Vector3 _Power{0, 0, 0};
};

}  // namespace Tessera::App::Game::Collision
