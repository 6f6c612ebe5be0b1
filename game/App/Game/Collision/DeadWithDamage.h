// A hitter that deals its designer-chosen kind of damage; kept apart from Damage so layouts can tell the two apart.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Game/Collision/DamageType.h"
#include "game/App/Game/Gimmick/Attacker.h"

namespace Tessera::App::Game::Collision {

class DeadWithDamage : public Gimmick::Attacker {
    TESSERA_TYPE(DeadWithDamage);

public:
    void Start() override;

private:
    DamageType _DamageType = DamageType::Contact;
};

}  // namespace Tessera::App::Game::Collision
