// A spinning blade: every victim is thrown along the circle around the blade's centre, clockwise on screen.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Game/Gimmick/Attacker.h"

namespace Tessera::App::Game::Collision {

class DeadWindmill : public Gimmick::Attacker {
    TESSERA_TYPE(DeadWindmill);

public:
    void Start() override;

protected:
    void OnHit(Engine::Collider& collider) override;

private:
    float _Power = 50;
};

}  // namespace Tessera::App::Game::Collision
