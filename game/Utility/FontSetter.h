// Gives the interface text on its object the font of the loaded text table's language.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::Utility {

class FontSetter : public Engine::Behaviour {
    TESSERA_TYPE(FontSetter);

public:
    void Start() override;
};

}  // namespace Tessera::Utility
