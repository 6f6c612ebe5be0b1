// Walks the actor along queued move orders while it is on the ground, accelerating when it faces its
// target and braking while it turns.
#pragma once

#include <deque>
#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Actor/IAction.h"

namespace Tessera::App::Game::Actor {

class ActionData;
class Provider;

class Mover : public Engine::Behaviour, public IAction {
    TESSERA_TYPE(Mover);

public:
    void Start() override;

    // Queues ActionData orders; any other kind is ignored.
    void SetAction(std::shared_ptr<ActionBase> data) override;
    std::shared_ptr<ActionData> GetAction();
    void ClearAction() { _ActionQueue.clear(); }
    bool IsExistAction() const { return !_ActionQueue.empty(); }
    // The order being walked, or null.
    const std::shared_ptr<ActionData>& Current() const { return current_; }

    // A zone-bound order holds only while its zone is enabled and the actor is inside it.
    static bool IsValidMoveRange(Provider& provider, const ActionData& order);

private:
    void Tick(Provider& prov);

    float _Acceleration = 5;
    float _SpeedMax = 2;
    // Half-turns per second.
    float _RotateSpeed = 2;
    std::deque<std::shared_ptr<ActionData>> _ActionQueue;

    Engine::Ref<Provider> prov_;
    std::shared_ptr<ActionData> current_;
    bool isMove_ = false;
};

}  // namespace Tessera::App::Game::Actor
