// A hitter that kills whatever it touches.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Game/Gimmick/Attacker.h"

namespace Tessera::App::Game::Collision {

class Dead : public Gimmick::Attacker {
    TESSERA_TYPE(Dead);

public:
    void Start() override;
};

}  // namespace Tessera::App::Game::Collision
