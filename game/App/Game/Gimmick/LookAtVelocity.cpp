/*
 * On each late update, points the body's transform along its current velocity, using its present
 * up vector to settle the roll. If the object carries an IRigidbodyStop, the frame stream ends for
 * good at that component's first event.
 */
#include "game/App/Game/Gimmick/LookAtVelocity.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "engine/React/Unit.h"
#include "game/App/Game/Gimmick/IRigidbodyStop.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(LookAtVelocity, _Rigid);
TESSERA_CONTENT_NAME(LookAtVelocity, "App.Game.Gimmick.LookAtVelocity");

void LookAtVelocity::Start() {
    Engine::Observable<long> frames = Engine::EveryLateUpdate();
    // A body that has stuck somewhere keeps the heading it had when it struck.
    if (auto* stop = GetComponent<IRigidbodyStop>()) frames = frames.TakeUntil(stop->OnObservable().First());
    Engine::Ref<Engine::RigidBody> rigid = _Rigid;
    frames
        .Subscribe([rigid](long) {
            Engine::RigidBody* body = rigid.Get();
            if (!body || body->IsKinematic()) return;
            const Engine::Vector3 v = body->Velocity();
            // A zero velocity gives no direction, as the point to look at would be the body's own
            // position; the last heading stays.
            if (v == Engine::Vector3(0)) return;
            Engine::Transform& t = body->GetTransform();
            t.LookAt(t.Position() + v, t.Up());
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Gimmick
