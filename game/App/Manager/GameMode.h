// Whether the stage being played is one of the ordered list or a bonus stage.
#pragma once

namespace Tessera::App::Manager {

enum class GameMode { Normal = 0, Bonus = 1 };

// Saved modes are read back only when declared here.
constexpr bool IsDeclared(GameMode v) { return v == GameMode::Normal || v == GameMode::Bonus; }

}  // namespace Tessera::App::Manager
