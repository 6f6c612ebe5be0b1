// A queued move order. Shared: the zone that queues it may still mark it started after the mover took it.
#pragma once

#include <functional>
#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Actor/ActionBase.h"
#include "game/App/Game/Actor/ActionType.h"

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Actor {

class ActionData : public ActionBase {
public:
    ActionData() : OnStart([this] { Started(); }) {}
    ActionData(const ActionData&) = delete;
    ActionData& operator=(const ActionData&) = delete;

    void Started() { IsStarted = true; }

    Actor::ActionType ActionType = Actor::ActionType::Move;
    Engine::Vector3 TargetPos{0, 0, 0};
    // For MoveRange: the trigger zone the walker must stay inside.
    Engine::Ref<Engine::Collider> Collider;
    bool IsStarted = false;
    std::function<void()> OnStart;
    std::function<void()> OnFinished = [] {};
};

}  // namespace Tessera::App::Game::Actor
