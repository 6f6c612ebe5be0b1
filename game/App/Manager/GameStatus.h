// The status of the stage being played; almost every stage component follows it.
#pragma once

namespace Tessera::App::Manager {

enum class GameStatus { Init = 0, Top = 1, Startup = 2, Play = 3, GameOver = 4, Complete = 5, Reset = 6 };

const char* ToString(GameStatus status);

}  // namespace Tessera::App::Manager
