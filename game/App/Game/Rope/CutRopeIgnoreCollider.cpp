/*
 * On notice of a cut, tells the physics to ignore this one pair of colliders; unless both are set,
 * nothing happens.
 */
#include "game/App/Game/Rope/CutRopeIgnoreCollider.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutRopeIgnoreCollider, _Collider0, _Collider1);
TESSERA_CONTENT_NAME(CutRopeIgnoreCollider, "App.Game.Rope.CutRopeIgnoreCollider");

void CutRopeIgnoreCollider::Notification() {
    if (_Collider0 && _Collider1) Engine::Physics::IgnoreCollision(_Collider0.Get(), _Collider1.Get());
}

}  // namespace Tessera::App::Game::Rope
