/*
 * Keeps no state: the caller owns the timer and the parameter.
 */
#include "game/App/Game/Actor/HangingIdle.h"

#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"

namespace Tessera::App::Game::Actor {

void HangingIdle::Step(float& timer, Parameter<int>& caught, float dt) {
    timer -= dt;
    if (timer > 0) return;
    // Other values pause the fidget; with the timer spent, it resumes on the next step at 0 or 1.
    if (caught.Value != 0 && caught.Value != 1) return;
    caught.Set(1 - caught.Value);
    timer = Engine::Runtime::Require().GetRandom().Range(MinSec, MaxSec);
}

}  // namespace Tessera::App::Game::Actor
