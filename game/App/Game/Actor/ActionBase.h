// Base of move orders; receivers take the kinds they know and ignore the rest.
#pragma once

namespace Tessera::App::Game::Actor {

class ActionBase {
public:
    virtual ~ActionBase() = default;
};

}  // namespace Tessera::App::Game::Actor
