// The goal: every actor entering the zone is sent through the door to the target point, and the first one
// to arrive completes the stage.
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Gimmick/ActionBase.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Tessera::App::Game::Actor {
class ActionData;
}

namespace Tessera::App::Game::Gimmick {

class Goal : public ActionBase {
    TESSERA_TYPE(Goal);

public:
    void Start() override;

private:
    void OpenDoor(const std::shared_ptr<Actor::ActionData>& order);
    void Complete();

    Engine::Ref<Engine::Transform> _Target;
    Engine::Ref<Engine::Animator> _AnimDoor;
    bool isEffected_ = false;
};

}  // namespace Tessera::App::Game::Gimmick
