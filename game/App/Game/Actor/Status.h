// An actor's life: held, free and alive, or dead.
#pragma once

namespace Tessera::App::Game::Actor {

enum class Status { Init = 0, Caught = 1, Fine = 2, Dead = 3 };

}  // namespace Tessera::App::Game::Actor
