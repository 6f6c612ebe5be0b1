// When a rope holding this object is cut, switches a collider off after a delay.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class CutRopeDisableCollider : public Engine::Behaviour, public ICutRope {
    TESSERA_TYPE(CutRopeDisableCollider);

public:
    void Notification() override;

private:
    Engine::Ref<Engine::Collider> _Collider;
    float _DelaySec = 0;
};

}  // namespace Tessera::App::Game::Rope
