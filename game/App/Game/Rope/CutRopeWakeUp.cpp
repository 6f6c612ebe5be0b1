#include "game/App/Game/Rope/CutRopeWakeUp.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/RigidBody.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutRopeWakeUp, _Rigid);
TESSERA_CONTENT_NAME(CutRopeWakeUp, "App.Game.Rope.CutRopeWakeUp");

namespace {

// Small enough to move nothing visibly, enough to wake a sleeping body.
const Engine::Vector3 Nudge{0, -0.0001f, 0};

}  // namespace

void CutRopeWakeUp::Notification() {
    if (Engine::RigidBody* rigid = _Rigid.Get()) rigid->AddForce(Nudge, Engine::ForceMode::Force);
}

}  // namespace Tessera::App::Game::Rope
