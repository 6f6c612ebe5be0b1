// A hitter that deals its designer-chosen kind of damage.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Game/Collision/DamageType.h"
#include "game/App/Game/Gimmick/Attacker.h"

namespace Tessera::App::Game::Collision {

class Damage : public Gimmick::Attacker {
    TESSERA_TYPE(Damage);

public:
    void Start() override;

private:
    DamageType _DamageType = DamageType::Contact;
};

}  // namespace Tessera::App::Game::Collision
