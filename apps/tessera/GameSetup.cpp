#include "GameSetup.h"

#include "engine/Assets/TypeRegistry.h"
#include "game/GameTypes.h"

namespace App {

void RegisterGameTypes() {
    // The engine's own types register with the registry itself on first use.
    static const bool once = (Tessera::RegisterTypes(Engine::TypeRegistry::Global()), true);
    (void)once;
}

}  // namespace App
