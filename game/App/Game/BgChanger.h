// Puts the current stage's background picture on the renderer of its object.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Game {

class BgChanger : public Engine::Behaviour {
    TESSERA_TYPE(BgChanger);

public:
    void Start() override;

    // Materials name their properties, so the name is the identifier and there is nothing to look up.
    static constexpr const char* MainTex = "_MainTex";
};

}  // namespace Tessera::App::Game
