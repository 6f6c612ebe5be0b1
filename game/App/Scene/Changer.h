// A button that changes scene: loads or uncovers `_Name` through the scene manager.
#pragma once

#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Scene {

class Changer : public Engine::Behaviour {
    TESSERA_TYPE(Changer);

public:
    void Start() override;

private:
    std::string _Name;
    bool _IsSingle = false;
};

}  // namespace Tessera::App::Scene
