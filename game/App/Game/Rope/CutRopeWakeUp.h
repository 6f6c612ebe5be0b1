// When a rope holding this object is cut, nudges a resting body so it takes part in the physics again.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Engine {
class RigidBody;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class CutRopeWakeUp : public Engine::Behaviour, public ICutRope {
    TESSERA_TYPE(CutRopeWakeUp);

public:
    void Notification() override;

private:
    Engine::Ref<Engine::RigidBody> _Rigid;
};

}  // namespace Tessera::App::Game::Rope
