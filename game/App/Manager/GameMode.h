// Whether the stage being played is one of the ordered list or a bonus stage.
#pragma once

namespace Tessera::App::Manager {

enum class GameMode { Normal = 0, Bonus = 1 };

}  // namespace Tessera::App::Manager
