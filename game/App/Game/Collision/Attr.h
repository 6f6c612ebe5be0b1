// Attributes a collider carries; a set of them is a 32-bit mask in which value v is bit 1 << v.
#pragma once

namespace Tessera::App::Game::Collision {

enum class Attr {
    None = 0, Glide = 1, Wall = 2, Dead = 3, Explosion = 4, Foods = 5, DamageS = 6, Footstep = 7, Rope = 8,
    DamageM = 9, ForeWall = 10, Water = 11, Burn = 12, Decoy = 13, DamageL = 14, BodyS = 15, BodyM = 16,
};

}  // namespace Tessera::App::Game::Collision
