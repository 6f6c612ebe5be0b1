/*
 * Builds a Death record carrying this object's attribute mask for the base hitter to deliver.
 */
#include "game/App/Game/Collision/Dead.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER_DERIVED(Dead, Gimmick::Attacker);
TESSERA_CONTENT_NAME(Dead, "App.Game.Collision.Dead");

void Dead::Start() {
    _Param = std::make_shared<HitParam>();
    _Param->Type = DamageType::Death;
    // Read once, so attributes changed later do not reach the record.
    _Param->Attr = OwnAttr();
    Attacker::Start();
}

}  // namespace Tessera::App::Game::Collision
