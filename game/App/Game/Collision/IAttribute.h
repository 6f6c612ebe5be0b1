// Anything that reports an attribute mask for its object.
#pragma once

namespace Tessera::App::Game::Collision {

class IAttribute {
public:
    virtual ~IAttribute() = default;
    virtual int Attr() const = 0;
};

}  // namespace Tessera::App::Game::Collision
