// Receives move orders.
#pragma once

#include <memory>

namespace Tessera::App::Game::Actor {

// Orders come as a shared base type, so a receiver must check which kind it got.
class ActionBase;

class IAction {
public:
    virtual ~IAction() = default;
    virtual void SetAction(std::shared_ptr<ActionBase> data) = 0;
};

}  // namespace Tessera::App::Game::Actor
