/*
 * Runs the twist as a loop on the fixed step: a rest of at least the interval, then steps that
 * advance a timer along the curve and apply its torque, until the curve's end records the time and
 * starts the next rest.
 */
#include "game/App/Game/Rope/Puller.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Time.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(Puller, _PowerCurve, _MaxPower, _IntervalSec, _PowerSec);
TESSERA_CONTENT_NAME(Puller, "App.Game.Rope.Puller");

namespace {

// The pull timer runs over the curve's range [0, 2] once per pull.
constexpr float CurveEnd = 2.0f;

}  // namespace

void Puller::Start() {
    pullTimer_ = 0;
    pullEnd_ = 0;
    Engine::Ref<Puller> self = this;
    Engine::EveryFixedUpdate()
        .Where([self](long) { return self && self->Enabled() && Engine::Time::Now() - self->pullEnd_ >= self->_IntervalSec; })
        .Subscribe([self](long) {
            // Converts seconds to curve units: a 0.02 s step adds 0.02 with the default 2 s pull
            // but 0.01 with a 4 s pull, so either way one pull spans the curve.
            self->pullTimer_ += Engine::Time::DeltaTime() * CurveEnd / self->_PowerSec;
            if (auto* body = self->GetComponent<Engine::RigidBody>())
                body->AddTorque({0, 0, self->_PowerCurve.Evaluate(self->pullTimer_) * self->_MaxPower}, Engine::ForceMode::Force);
            if (self->pullTimer_ >= CurveEnd) {
                self->pullTimer_ = 0;
                self->pullEnd_ = Engine::Time::Now();
            }
        })
        .AddTo(Object());
}

void Puller::Cut() { SetEnabled(false); }

}  // namespace Tessera::App::Game::Rope
