// The downward look of an actor for the ground under its feet. The ray starts at the actor's position (the
// body's centre) and skips the actor's own colliders; distances count from the bottom of its box collider.
#pragma once

#include <optional>

#include "engine/Math/Math.h"

namespace Tessera::App::Game::Actor {

class Provider;

struct GroundProbe {
    // How far below the feet the nearest solid collider on `layerMask` lies (negative when the feet sink
    // into it), or none within `maxDistance` of the feet.
    static std::optional<float> Below(const Provider& actor, int layerMask, float maxDistance);
    // The velocity of the body carrying the nearest solid collider on `layerMask` within `maxDistance` of
    // the feet: what standing still on it means (zero on static ground, or with nothing below).
    static Engine::Vector3 FloorVelocity(const Provider& actor, int layerMask, float maxDistance);
    // From the actor's position down to the bottom of its box collider (0 without one).
    static float FootOffset(const Provider& actor);
};

}  // namespace Tessera::App::Game::Actor
