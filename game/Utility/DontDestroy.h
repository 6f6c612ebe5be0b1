// Keeps a root object alive across scene loads.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::Utility {

class DontDestroy : public Engine::Behaviour {
    TESSERA_TYPE(DontDestroy);

public:
    void Awake() override;
};

}  // namespace Tessera::Utility
