// Moves a body on a sine path in the play plane, each axis with its own range and period, while the stage
// is shown; held still while it is not.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {
class RigidBody;
}

namespace Tessera::App::Game::Gimmick {

class MovePingpongSin : public Engine::Behaviour {
    TESSERA_TYPE(MovePingpongSin);

public:
    void Start() override;

private:
    void Place();

    Engine::Vector2 _Range{0, 0};
    float _Angle = 0;
    Engine::Vector2 _Sec{0, 0};
    float _StartPos = 0;
    bool _IsRandomStart = false;

    Engine::Vector2 timer_{0, 0};
    Engine::Vector3 base_{0, 0, 0};
    Engine::Vector2 rest_{0, 0};
    Engine::Quaternion rotation_{1, 0, 0, 0};
    bool isPlayable_ = false;
    Engine::Ref<Engine::RigidBody> body_;
};

}  // namespace Tessera::App::Game::Gimmick
