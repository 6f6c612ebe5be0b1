// Pins an object to the world position it had on its first frame, whatever moved it during the frame.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Game {

class PositionFixer : public Engine::Behaviour {
    TESSERA_TYPE(PositionFixer);

public:
    void Start() override;
};

}  // namespace Tessera::App::Game
