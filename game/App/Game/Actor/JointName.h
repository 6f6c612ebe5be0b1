// Marked bones of an actor's skin.
#pragma once

namespace Tessera::App::Game::Actor {

enum class JointName { Root = 0, Pelvis = 1, Head = 2, Blood = 3 };

}  // namespace Tessera::App::Game::Actor
