// Decides from the body's contacts when the actor stands on ground, and keeps the trigger volumes it is in.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

namespace Tessera::App::Game::Actor {

class Provider;

class Collider : public Engine::Behaviour {
    TESSERA_TYPE(Collider);

public:
    // Below this the ground under the feet still counts as stood on when the last floor contact ends.
    static constexpr float GroundLossDistance = 0.3f;

    void Awake() override;

    // Colliders the body touches from above.
    const std::vector<Engine::Ref<Engine::Collider>>& Floors() const { return floors_; }

private:
    void OnContact(const Engine::Collision& c);
    void OnContactStart(const Engine::Collision& c);
    void OnContactEnd(const Engine::Collision& c);

    Engine::Ref<Provider> prov_;
    std::vector<Engine::Ref<Engine::Collider>> floors_;
    int groundMask_ = 0;
    int landMask_ = 0;
};

}  // namespace Tessera::App::Game::Actor
