// Turns the player's drag into cuts: each pair of successive drag points becomes a thin box on the play
// plane, and every rope link inside it is marked for its rope to split.
#pragma once

#include <optional>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Rope/HitParam.h"

namespace Engine {
class TrailRenderer;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class Cutter : public Engine::Behaviour {
    TESSERA_TYPE(Cutter);

public:
    void Start() override;

private:
    void OnPoint(const Engine::Vector3& p);
    void Query(const Engine::Vector3& p, const Engine::Vector3& q);

    Engine::Ref<Engine::SceneObject> _Trail;

    std::optional<Engine::Vector3> current_;
    std::optional<Engine::Vector3> previous_;
    Engine::Ref<Engine::TrailRenderer> trailRenderer_;
    int mask_ = 0;
    HitParam hitParam_;
};

}  // namespace Tessera::App::Game::Rope
