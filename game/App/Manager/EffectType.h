// The effects a stage plays; each value is the index of its pool in the effect manager.
#pragma once

namespace Tessera::App::Manager {

enum class EffectType { Spray = 0, GoalGround = 1, DeadBlood = 2, Rain = 3, Max = 4 };

}  // namespace Tessera::App::Manager
