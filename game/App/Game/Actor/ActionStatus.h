// What an actor's body is doing; the last three are the enemies' own.
#pragma once

namespace Tessera::App::Game::Actor {

enum class ActionStatus { Caught = 0, Air = 1, Ground = 2, Move = 3, Jump = 4, Gimmick = 5, Warp = 6, Attack = 7, AttackEnd = 8, Follow = 9 };

}  // namespace Tessera::App::Game::Actor
