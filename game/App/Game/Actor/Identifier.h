// Which actor a provider belongs to: the hostage or one of the enemies.
#pragma once

namespace Tessera::App::Game::Actor {

enum class Identifier { Invalid = -1, Human = 0, Mafia = 1, Bear = 2, Crocodile = 3, Dog = 4, Tiger = 5, Gorilla = 6 };

}  // namespace Tessera::App::Game::Actor
