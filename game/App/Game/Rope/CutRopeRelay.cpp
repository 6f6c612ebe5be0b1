/*
 * Forwards the notice to an ICutRope on the target object itself; without a target or receiver it
 * ends here.
 */
#include "game/App/Game/Rope/CutRopeRelay.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutRopeRelay, _Target);
TESSERA_CONTENT_NAME(CutRopeRelay, "App.Game.Rope.CutRopeRelay");

void CutRopeRelay::Notification() {
    if (Engine::SceneObject* target = _Target.Get())
        if (auto* receiver = target->GetComponent<ICutRope>()) receiver->Notification();
}

}  // namespace Tessera::App::Game::Rope
