// Deactivates its own object the first time a given rope is cut.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Tessera::App::Game::Rope {

class CutDisable : public Engine::Behaviour {
    TESSERA_TYPE(CutDisable);

public:
    void Start() override;

private:
    Engine::Ref<Engine::SceneObject> _Rope;
};

}  // namespace Tessera::App::Game::Rope
