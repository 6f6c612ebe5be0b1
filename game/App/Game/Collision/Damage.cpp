/*
 * Builds a hit record from the chosen damage type and this object's attribute mask.
 */
#include "game/App/Game/Collision/Damage.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER_DERIVED(Damage, Gimmick::Attacker, _DamageType);
TESSERA_CONTENT_NAME(Damage, "App.Game.Collision.Damage");

void Damage::Start() {
    _Param = std::make_shared<HitParam>();
    _Param->Type = _DamageType;
    _Param->Attr = OwnAttr();
    // Runs last because the base writes DamageTrans into the record present by then.
    Attacker::Start();
}

}  // namespace Tessera::App::Game::Collision
