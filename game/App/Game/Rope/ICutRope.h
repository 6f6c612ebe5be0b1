// Told that a rope which held this object has been cut.
#pragma once

namespace Tessera::App::Game::Rope {

class ICutRope {
public:
    virtual ~ICutRope() = default;
    virtual void Notification() = 0;
};

}  // namespace Tessera::App::Game::Rope
