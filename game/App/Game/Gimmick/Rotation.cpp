#include "game/App/Game/Gimmick/Rotation.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(Rotation, _Rigid, _Speed);
TESSERA_CONTENT_NAME(Rotation, "App.Game.Gimmick.Rotation");

void Rotation::Start() {
    Engine::Ref<Rotation> me = this;
    // Set every step, so that whatever the body hits cannot slow the spin down.
    Engine::EveryFixedUpdate()
        .Subscribe([me](long) {
            if (!me) return;
            if (Engine::RigidBody* body = me->_Rigid.Get()) body->SetAngularVelocity({0, 0, me->_Speed});
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Gimmick
