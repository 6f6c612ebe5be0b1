// An object cut rope remnants may hang from; it decides how soon they fade and for how long.
#pragma once

namespace Tessera::App::Game::Rope {

class IRopeConnect {
public:
    virtual ~IRopeConnect() = default;
    virtual float GetDissapearDelaySec() const = 0;
    virtual float GetDissapearSec() const = 0;
};

}  // namespace Tessera::App::Game::Rope
