// How a hit damages an actor.
#pragma once

namespace Tessera::App::Game::Collision {

enum class DamageType { Contact = 0, Death = 1, Head = 2, Explosion = 3, Burn = 4 };

}  // namespace Tessera::App::Game::Collision
