/*
 * Walks an actor through a queue of move orders, one at a time. SetAction queues an order, and
 * Tick, run each frame while the actor is playable, takes the next one, turns and moves toward its
 * target, and calls its callbacks. Orders advance in the Move action status alone, which the first
 * subscription in Start mirrors into isMove_; leaving that status pauses the current order rather
 * than dropping it.
 */
#include "game/App/Game/Actor/Mover.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/GroundProbe.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Layer.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Mover, _Acceleration, _SpeedMax, _RotateSpeed);
TESSERA_CONTENT_NAME(Mover, "App.Game.Actor.Mover");

namespace {

// `from` turned toward `to` by at most `maxRadians`, keeping its length.
Engine::Vector3 RotateTowards(const Engine::Vector3& from, const Engine::Vector3& to, float maxRadians) {
    // A vector of almost no length has no direction to turn from or to, so the input is returned
    // unchanged.
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const Engine::Vector3 a = from / lf, b = to / lt;
    // Rounding can push the dot product slightly past 1, where acos would give NaN; the clamp
    // prevents that.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * lf;
    Engine::Vector3 axis = glm::cross(a, b);
    // Opposite directions: turn about the vertical, as a walker would.
    if (glm::dot(axis, axis) < 1e-12f) axis = std::abs(a.y) < 0.99f ? Engine::Math::Up : Engine::Math::Right;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * lf;
}

// The horizontal direction at unit length, or zero for a vector that points straight up or down.
// Tick tests for that zero.
Engine::Vector3 Flat(Engine::Vector3 v) {
    v.y = 0;
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : Engine::Vector3(0);
}

}  // namespace

void Mover::SetAction(std::shared_ptr<ActionBase> data) {
    // An order that is not an ActionData, or is null, is ignored.
    if (auto order = std::dynamic_pointer_cast<ActionData>(std::move(data))) _ActionQueue.push_back(std::move(order));
}

std::shared_ptr<ActionData> Mover::GetAction() {
    if (_ActionQueue.empty()) return nullptr;
    std::shared_ptr<ActionData> order = std::move(_ActionQueue.front());
    _ActionQueue.pop_front();
    return order;
}

// A MoveRange order holds only while its zone is enabled and the actor is inside it; other orders
// are valid anywhere. Tick asks before starting the order and again after each step.
bool Mover::IsValidMoveRange(Provider& provider, const ActionData& order) {
    if (order.ActionType != ActionType::MoveRange) return true;
    Engine::Collider* zone = order.Collider.Get();
    if (!zone || !zone->Enabled()) return false;
    const auto& inside = provider.ContactTriggerColliders();
    return std::find(inside.begin(), inside.end(), order.Collider) != inside.end();
}

void Mover::Start() {
    prov_ = GetComponent<Provider>();
    Provider* prov = prov_.Get();
    if (!prov) return;
    Engine::Ref<Mover> me = this;
    prov->OnActionStatusObservable()
        .Subscribe([me](ActionStatus s) {
            if (me) me->isMove_ = s == ActionStatus::Move;
        })
        .AddTo(Object());
    Engine::EveryUpdate()
        .Subscribe([me](long) {
            Provider* p = me ? me->prov_.Get() : nullptr;
            if (p && p->IsPlayable()) me->Tick(*p);
        })
        .AddTo(Object());
    prov->OnActionStatusObservable()
        .Where([](ActionStatus s) { return s == ActionStatus::Warp; })
        .Subscribe([me](ActionStatus) {
            if (me) me->ClearAction();
        })
        .AddTo(Object());
}

void Mover::Tick(Provider& prov) {
    const float dt = Engine::Time::DeltaTime();

    // At most one order is taken per tick. One that is already out of range is dropped without a
    // callback, and the next is tried a tick later.
    if (isMove_ && !current_ && !_ActionQueue.empty()) {
        current_ = GetAction();
        if (IsValidMoveRange(prov, *current_)) {
            // Kept across the call: the order's own callback may replace it.
            std::shared_ptr<ActionData> order = current_;
            if (order->OnStart) order->OnStart();
        } else {
            current_ = nullptr;
        }
    }

    // With no order left the stored speed runs down to 0 instead of dropping at once.
    if (isMove_ && !current_ && _ActionQueue.empty() && prov.MoveSpeed() > 0)
        prov.SetMoveSpeed(std::max(prov.MoveSpeed() - dt * _Acceleration, 0.0f));

    if (isMove_ && current_ && current_->IsStarted && !prov.IsStopMove()) {
        // Keeps the order alive after current_ is cleared below, so its OnFinished can still be
        // called.
        std::shared_ptr<ActionData> order = current_;
        Engine::Transform& t = GetTransform();
        const Engine::Vector3 position = t.Position();
        const Engine::Vector3 toTarget = order->TargetPos - position;
        Engine::Vector3 direction = glm::length(toTarget) > 1e-6f ? glm::normalize(toTarget) : t.Forward();
        // The turn rate counts half turns per second: at 2 and a frame of 0.02 s the limit is
        // about 0.126 radians, or 7.2 degrees.
        Engine::Vector3 facing = RotateTowards(t.Forward(), direction, _RotateSpeed * Engine::Math::Pi * dt);
        direction = Flat(direction);
        facing = Flat(facing);
        if (glm::dot(facing, facing) > 0) t.SetRotation(Engine::Math::LookRotation(facing));
        // The actor speeds up while it faces within about 26 degrees of the target (cosine 0.9)
        // and slows down while it turns more sharply, which keeps its curves tight.
        if (glm::dot(direction, facing) >= 0.9f)
            prov.SetMoveSpeed(std::min(prov.MoveSpeed() + dt * _Acceleration, _SpeedMax));
        else
            prov.SetMoveSpeed(std::max(prov.MoveSpeed() - dt * _Acceleration, 0.0f));
        // Steps along the facing, not straight at the target, so the path bends as the actor
        // turns.
        t.SetPosition(position + facing * prov.MoveSpeed() * dt);
        const Engine::Vector3 left = order->TargetPos - t.Position();
        // The squared distance is compared, so the target counts as reached within about 0.14
        // units, height included. The order is cleared before its callback runs, and one that
        // leaves its zone ends without OnFinished.
        if (glm::dot(left, left) < 0.02f) {
            current_ = nullptr;
            if (order->OnFinished) order->OnFinished();
        } else if (!IsValidMoveRange(prov, *order)) {
            current_ = nullptr;
        }
    }

    // A stop request zeroes the speed but keeps the order, which then picks up again from rest.
    if (isMove_ && current_ && current_->IsStarted && prov.IsStopMove()) prov.SetMoveSpeed(0);

    // An airborne actor keeps its order over a small drop and resumes it on landing. With no
    // ground within 0.5 of the feet the order is dropped, as the fall may end far from its path.
    // The test is whether a distance exists, so 0 or a negative one still counts as ground.
    if (!isMove_ && current_ && current_->IsStarted && prov.GetActionStatus() == ActionStatus::Air &&
        !GroundProbe::Below(prov, Layer::Mask(Layer::Default), 0.5f))
        current_ = nullptr;
}

}  // namespace Tessera::App::Game::Actor
