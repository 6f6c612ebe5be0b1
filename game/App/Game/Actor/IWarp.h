// Carries an actor through a warp.
#pragma once

namespace Tessera::App::Game::Actor {

struct WarpParam;

class IWarp {
public:
    virtual ~IWarp() = default;
    virtual void Start(const WarpParam& param) = 0;
};

}  // namespace Tessera::App::Game::Actor
