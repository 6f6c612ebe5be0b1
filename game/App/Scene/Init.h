// The boot scene's component: quiets logging and multi-touch at creation, then starts the analytics and
// attribution services and opens the stage scene.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Scene {

class Init : public Engine::Behaviour {
    TESSERA_TYPE(Init);

public:
    static constexpr int StageBuildIndex = 1;
    void Awake() override;
    void Start() override;
};

}  // namespace Tessera::App::Scene
