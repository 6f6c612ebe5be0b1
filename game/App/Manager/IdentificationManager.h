// A per-scene id counter: the first id handed out after its first frame is 1.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Manager/IID.h"

namespace Tessera::App::Manager {

class IdentificationManager : public Engine::Behaviour, public IID {
    TESSERA_TYPE(IdentificationManager);

public:
    void Start() override { Id = 0; }
    int GetID() override { return ++Id; }

    int Id = 0;
};

}  // namespace Tessera::App::Manager
