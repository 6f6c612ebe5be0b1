#include "GameSetup.h"

#include "engine/Assets/TypeRegistry.h"

namespace App {

void RegisterGameTypes() {
    // The engine's own types register with the registry itself; the game's join here once it exists.
    (void)Engine::TypeRegistry::Global();
}

}  // namespace App
