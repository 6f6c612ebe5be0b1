/*
 * Builds a hit record from its own damage type and the object's attribute mask, then lets the base
 * deliver it.
 */
#include "game/App/Game/Collision/DeadWithDamage.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER_DERIVED(DeadWithDamage, Gimmick::Attacker, _DamageType);
TESSERA_CONTENT_NAME(DeadWithDamage, "App.Game.Collision.DeadWithDamage");

void DeadWithDamage::Start() {
    _Param = std::make_shared<HitParam>();
    _Param->Type = _DamageType;
    _Param->Attr = OwnAttr();
    // The record must exist first, or the base would make a default one.
    Attacker::Start();
}

}  // namespace Tessera::App::Game::Collision
