/*
 * Keeps one explosion record and rewrites its force for each victim just before the base delivers
 * it.
 */
#include "game/App/Game/Collision/DeadWindmill.h"

#include <glm/geometric.hpp>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER_DERIVED(DeadWindmill, Gimmick::Attacker, _Power);
TESSERA_CONTENT_NAME(DeadWindmill, "App.Game.Collision.DeadWindmill");

void DeadWindmill::Start() {
    _Param = std::make_shared<HitParam>();
    _Param->Type = DamageType::Explosion;
    _Param->Attr = OwnAttr();
    Attacker::Start();
}

void DeadWindmill::OnHit(Engine::Collider& collider) {
    Engine::Vector3 d = collider.GetTransform().Position() - GetTransform().Position();
    // Depth is dropped so that the throw stays in the XY plane and depth does not weaken it.
    d.z = 0;
    const float length = glm::length(d);
    // A victim on the hub has no direction to be thrown in.
    d = length > 0 ? d / length : Engine::Vector3(0);
    // With Back as (0, 0, -1), a victim to the right, d = (1, 0, 0), gets (0, -1, 0) * 50,
    // straight down.
    _Param->Power = glm::cross(Engine::Math::Back, d) * _Power;
}

}  // namespace Tessera::App::Game::Collision
