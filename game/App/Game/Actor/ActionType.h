// The kinds of move order: walk to a point, or walk to it while staying inside a zone.
#pragma once

namespace Tessera::App::Game::Actor {

enum class ActionType { Move = 0, MoveRange = 1 };

}  // namespace Tessera::App::Game::Actor
