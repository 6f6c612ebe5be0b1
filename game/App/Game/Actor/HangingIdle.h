// The fidget of a hanging actor: the "Caught" parameter flips between its two idles, first after 1.5 s, then
// every 2 to 3 s; shared by the stage actor's animator and the skin screen's preview.
#pragma once

#include "game/App/Game/Actor/Parameter.h"

namespace Tessera::App::Game::Actor {

class HangingIdle {
public:
    static constexpr float FirstSec = 1.5f;
    static constexpr float MinSec = 2.0f;
    static constexpr float MaxSec = 3.0f;

    // Counts `timer` down by `dt`; once it runs out, flips a "Caught" of 0 or 1 and draws the next wait.
    static void Step(float& timer, Parameter<int>& caught, float dt);
};

}  // namespace Tessera::App::Game::Actor
