// Loosens a rope that is still attached, without splitting it.
#pragma once

namespace Tessera::App::Game::Rope {

class IRopeChain {
public:
    virtual ~IRopeChain() = default;
    virtual void Cut() = 0;
};

}  // namespace Tessera::App::Game::Rope
