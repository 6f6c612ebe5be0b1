// When a rope holding this object is cut, two colliders stop colliding with each other for good.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class CutRopeIgnoreCollider : public Engine::Behaviour, public ICutRope {
    TESSERA_TYPE(CutRopeIgnoreCollider);

public:
    void Notification() override;

private:
    Engine::Ref<Engine::Collider> _Collider0;
    Engine::Ref<Engine::Collider> _Collider1;
};

}  // namespace Tessera::App::Game::Rope
