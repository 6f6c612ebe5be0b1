// A hitter that throws its victims along its up axis as it stood on its first frame; gangsters get a share.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Game/Gimmick/Attacker.h"

namespace Tessera::App::Game::Collision {

class BlowAway : public Gimmick::Attacker {
    TESSERA_TYPE(BlowAway);

public:
    void Start() override;

private:
    float _Power = 500;
    float _PowerMafiaRate = 0.4f;
};

}  // namespace Tessera::App::Game::Collision
