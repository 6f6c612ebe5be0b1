// The path of a warp: entrance approach and end, exit start and end, and the zone the walker must be in.
#pragma once

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Actor {

struct WarpParam {
    Engine::Vector3 EnterS{0, 0, 0};
    Engine::Vector3 EnterE{0, 0, 0};
    Engine::Vector3 ExitS{0, 0, 0};
    Engine::Vector3 ExitE{0, 0, 0};
    Engine::Ref<Engine::Collider> Collider;
};

}  // namespace Tessera::App::Game::Actor
