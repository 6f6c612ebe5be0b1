// A periodic twisting motor on a body: after each pause it turns the body about the play plane's normal
// with a torque that follows a curve, until a cut loosens the rope it belongs to.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Math/AnimationCurve.h"
#include "game/App/Game/Rope/IRopeChain.h"

namespace Tessera::App::Game::Rope {

class Puller : public Engine::Behaviour, public IRopeChain {
    TESSERA_TYPE(Puller);

public:
    void Start() override;
    // Loosening a rope stops its motor.
    void Cut() override;

private:
    Engine::AnimationCurve _PowerCurve;
    float _MaxPower = 90.0f;
    float _IntervalSec = 1.0f;
    float _PowerSec = 2.0f;

    float pullTimer_ = 0;
    double pullEnd_ = 0;
};

}  // namespace Tessera::App::Game::Rope
