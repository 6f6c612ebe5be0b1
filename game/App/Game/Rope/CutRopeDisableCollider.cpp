/*
 * Each notice starts a timer whose subscription is tied to this object, and the collider is
 * disabled when it fires.
 */
#include "game/App/Game/Rope/CutRopeDisableCollider.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/Collider.h"
#include "engine/React/Streams.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutRopeDisableCollider, _Collider, _DelaySec);
TESSERA_CONTENT_NAME(CutRopeDisableCollider, "App.Game.Rope.CutRopeDisableCollider");

void CutRopeDisableCollider::Notification() {
    // Tested again when the timer fires, as the collider may be gone by then.
    Engine::Ref<Engine::Collider> collider = _Collider;
    Engine::Timer(_DelaySec)
        .Subscribe([collider](long) {
            if (collider) collider->SetEnabled(false);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Rope
