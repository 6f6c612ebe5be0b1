// Receives hit records. A hitter delivers to the first receiver on the struck collider's object, else on
// its nearest ancestor.
#pragma once

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Collision {

struct HitParam;

class IHit {
public:
    virtual ~IHit() = default;
    virtual void OnHit(const HitParam& param) = 0;

    // The receiver for a struck collider, or null.
    static IHit* Find(const Engine::Collider& collider);
};

}  // namespace Tessera::App::Game::Collision
