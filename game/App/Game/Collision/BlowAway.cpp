#include "game/App/Game/Collision/BlowAway.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER_DERIVED(BlowAway, Gimmick::Attacker, _Power, _PowerMafiaRate);
TESSERA_CONTENT_NAME(BlowAway, "App.Game.Collision.BlowAway");

void BlowAway::Start() {
    _Param = std::make_shared<HitParam>();
    _Param->Type = DamageType::Explosion;
    // Breakables react to the explosion bit; the blower's own attributes do not travel with the gust.
    _Param->Attr = AttrUtil::Bit(Collision::Attr::Explosion);
    _Param->Power = GetTransform().Up() * _Power;
    _Param->PowerOnMafiaRate = _PowerMafiaRate;
    Attacker::Start();
}

}  // namespace Tessera::App::Game::Collision
