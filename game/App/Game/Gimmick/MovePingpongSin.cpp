/*
 * Keeps one timer per axis and turns it into a sine offset, which is rotated by the angle and
 * added to a base position. Start derives the timers, base and rotation and places the mover once;
 * from then on fixed updates advance the timers and call Place while the status allows it. With a
 * body found at or below the object the body is moved, otherwise the transform.
 */
#include "game/App/Game/Gimmick/MovePingpongSin.h"

#include <cmath>
#include <limits>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(MovePingpongSin, _Range, _Angle, _Sec, _StartPos, _IsRandomStart);
TESSERA_CONTENT_NAME(MovePingpongSin, "App.Game.Gimmick.MovePingpongSin");

namespace {
// An axis with a period of zero does not swing; this check also keeps Wave from dividing by zero.
bool HasPeriod(float sec) {
    return std::fabs(sec) > std::numeric_limits<float>::denorm_min();
}
// The range is the full width of the swing: range 4 and period 2 give 2 at timer 0.5 and -2 at
// 1.5.
float Wave(float timer, float sec, float range) {
    return std::sin(2.0f * Engine::Math::Pi * timer / sec) * range * 0.5f;
}
}  // namespace

void MovePingpongSin::Start() {
    // Must come before the timers and the base, which are both derived from the phase.
    if (_IsRandomStart) _StartPos = Engine::Runtime::Require().GetRandom().Value();
    timer_ = _StartPos * _Sec;
    base_ = GetTransform().Position();
    body_ = GetComponentInChildren<Engine::RigidBody>();
    // A body below the mover keeps its offset from the mover's origin.
    if (body_ && body_->Object() != Object()) {
        const Engine::Vector3 local = body_->GetTransform().LocalPosition();
        rest_ = {local.x, local.y};
    }
    rotation_ = Engine::Math::Euler(0, 0, _Angle);
    // The path passes through the designed position at the start phase.
    for (int i = 0; i < 2; ++i)
        if (HasPeriod(_Sec[i])) base_[i] -= Wave(timer_[i], _Sec[i], _Range[i]);

    // Placed right away, because the fixed update does nothing until a playable status arrives.
    Place();
    Engine::Ref<MovePingpongSin> me = this;
    if (auto* gc = Manager::GameController::Instance())
        gc->OnStatusObservable()
            .Subscribe([me](Manager::GameStatus s) {
                using Manager::GameStatus;
                if (me)
                    me->isPlayable_ = s == GameStatus::Init || s == GameStatus::Top || s == GameStatus::Startup ||
                                      s == GameStatus::Play;
            })
            .AddTo(Object());
    Engine::EveryFixedUpdate()
        .Subscribe([me](long) {
            if (!me || !me->isPlayable_) return;
            Engine::RigidBody* body = me->body_.Get();
            // A body's kinematic flag decides, or the enabled state if there is no body. The
            // timers stop too, so the motion later resumes from the same phase.
            if (body ? body->IsKinematic() : !me->Enabled()) return;
            me->timer_ += Engine::Vector2(Engine::Time::FixedDeltaTime());
            me->Place();
        })
        .AddTo(Object());
    // Repeated on every step outside the playable statuses, so speed gained from gravity or a push
    // does not build up.
    Engine::EveryFixedUpdate()
        .Subscribe([me](long) {
            if (!me || me->isPlayable_) return;
            if (Engine::RigidBody* body = me->body_.Get()) {
                body->SetVelocity({0, 0, 0});
                body->SetAngularVelocity({0, 0, 0});
            }
        })
        .AddTo(Object());
}

void MovePingpongSin::Place() {
    // An axis without a period keeps this offset, which is zero unless the body sits on a child
    // object.
    Engine::Vector2 offset = rest_;
    for (int i = 0; i < 2; ++i)
        if (HasPeriod(_Sec[i])) offset[i] = Wave(timer_[i], _Sec[i], _Range[i]);
    const Engine::Vector3 world = base_ + rotation_ * Engine::Vector3(offset, 0);
    const Engine::Vector3 target(world.x, world.y, 0);
    if (Engine::RigidBody* body = body_.Get())
        body->MovePosition(target);
    else
        GetTransform().SetPosition(target);
}

}  // namespace Tessera::App::Game::Gimmick
