// A body that jump pads and jump points can catch and launch.
#pragma once

#include <optional>

#include "engine/Math/Math.h"

namespace Tessera::App::Game::Actor {

class IJumper {
public:
    virtual ~IJumper() = default;
    virtual void Prepare(std::optional<Engine::Vector3> position) = 0;
    virtual void Jump(const Engine::Vector3& power) = 0;
    virtual void Cancel() = 0;
    virtual int Attr() const = 0;
};

}  // namespace Tessera::App::Game::Actor
