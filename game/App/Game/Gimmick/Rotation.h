// Spins a body about the view axis at a constant rate.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class RigidBody;
}

namespace Tessera::App::Game::Gimmick {

class Rotation : public Engine::Behaviour {
    TESSERA_TYPE(Rotation);

public:
    void Start() override;

private:
    Engine::Ref<Engine::RigidBody> _Rigid;
    // Radians per second; negative turns clockwise on screen.
    float _Speed = -1;
};

}  // namespace Tessera::App::Game::Gimmick
