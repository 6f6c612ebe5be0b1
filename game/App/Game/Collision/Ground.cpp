#include "game/App/Game/Collision/Ground.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/Collider.h"
#include "game/App/Game/Collision/AttrUtil.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER(Ground, _Attr, _IsDynamicFriction, _DynamicFriction);
TESSERA_CONTENT_NAME(Ground, "App.Game.Collision.Ground");

void Ground::Start() {
    if (!_IsDynamicFriction) return;
    // Material() gives this collider its own copy, so other surfaces sharing the asset keep theirs.
    if (auto* c = GetComponentInChildren<Engine::Collider>(true)) c->Material()->SetDynamicFriction(_DynamicFriction);
}

int Ground::Attr() const { return AttrUtil::Bit(_Attr); }

}  // namespace Tessera::App::Game::Collision
