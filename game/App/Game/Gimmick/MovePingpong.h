// Moves a body back and forth along a leg while the stage is played, optionally shaking across the leg;
// with `_LoopCount` it stops back at its base after that many trips.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {
class RigidBody;
}

namespace Tessera::App::Game::Gimmick {

class MovePingpong : public Engine::Behaviour {
    TESSERA_TYPE(MovePingpong);

public:
    void Start() override;

private:
    void Step(float dt);

    float _Speed = 0.5f;
    float _MoveSec = 2;
    float _StartPos = 0;
    float _Angle = 0;
    int _LoopCount = 0;
    float _ShakeRange = 0;
    float _ShakeSpeed = 0;

    Engine::Vector3 leg_{0, 0, 0};
    Engine::Vector3 base_{0, 0, 0};
    Engine::Vector3 shakeAxis_{0, 0, 0};
    Engine::Vector3 lastTarget_{0, 0, 0};
    float timer_ = 0;
    bool isPlayable_ = false;
    bool isFinished_ = false;
    bool isCarrying_ = false;
    Engine::Ref<Engine::RigidBody> body_;
};

}  // namespace Tessera::App::Game::Gimmick
