#include "game/App/Game/Gimmick/MovePingpong.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(MovePingpong, _Speed, _MoveSec, _StartPos, _Angle, _LoopCount, _ShakeRange, _ShakeSpeed);
TESSERA_CONTENT_NAME(MovePingpong, "App.Game.Gimmick.MovePingpong");

namespace {
// Rises from 0 to 1 and falls back, period 2.
float PingPong(float t) {
    const float r = t - 2.0f * std::floor(t / 2.0f);
    return 1.0f - std::fabs(r - 1.0f);
}
}  // namespace

void MovePingpong::Start() {
    const float a = _Angle * Engine::Math::Deg2Rad;
    const Engine::Vector3 dir = GetTransform().Rotation() * Engine::Vector3(std::cos(a), std::sin(a), 0);
    leg_ = dir * _Speed * _MoveSec;
    timer_ = _StartPos * _MoveSec;
    // The designed position is where the run starts, `_StartPos` along the leg.
    base_ = GetTransform().Position() - leg_ * _StartPos;
    shakeAxis_ = glm::cross(dir, Engine::Math::Back);
    body_ = GetComponentInChildren<Engine::RigidBody>();
    lastTarget_ = base_ + leg_ * PingPong(timer_ / std::max(_MoveSec, 0.01f));

    Engine::Ref<MovePingpong> me = this;
    if (auto* gc = Manager::GameController::Instance())
        gc->OnStatusObservable()
            .Subscribe([me](Manager::GameStatus s) {
                if (me) me->isPlayable_ = s == Manager::GameStatus::Play;
            })
            .AddTo(Object());
    Engine::EveryUpdate()
        .Subscribe([me](long) {
            if (!me) return;
            if (me->isPlayable_ && !me->isFinished_) {
                me->Step(Engine::Time::DeltaTime());
            } else if (me->isCarrying_) {
                // Held where the stage left it, not coasting on at the path's pace.
                me->isCarrying_ = false;
                if (Engine::RigidBody* body = me->body_.Get()) body->SetVelocity({0, 0, 0});
            }
        })
        .AddTo(Object());
}

void MovePingpong::Step(float dt) {
    Engine::RigidBody* body = body_.Get();
    if (body && body->IsKinematic()) return;
    timer_ += dt;
    if (_LoopCount > 0 && timer_ >= 2.0f * _MoveSec * static_cast<float>(_LoopCount)) {
        timer_ = 2.0f * _MoveSec * static_cast<float>(_LoopCount);
        isFinished_ = true;
    }
    const float p = PingPong(timer_ / std::max(_MoveSec, 0.01f));
    Engine::Vector3 shake(0);
    if (_ShakeRange != 0) shake = shakeAxis_ * std::sin(2.0f * Engine::Math::Pi * _ShakeSpeed * timer_) * _ShakeRange;
    const Engine::Vector3 target = base_ + leg_ * p + shake;
    if (!body) {
        GetTransform().SetPosition(target);
        return;
    }
    body->MovePosition(target);
    // Placed alone, the body would stand still in the solver's eyes; moving at the path's pace lets
    // friction carry what rides on it. The last placement is where it comes to rest.
    body->SetVelocity(isFinished_ || dt <= 0 ? Engine::Vector3(0) : (target - lastTarget_) / dt);
    lastTarget_ = target;
    isCarrying_ = true;
}

}  // namespace Tessera::App::Game::Gimmick
