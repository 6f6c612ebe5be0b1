#include "game/GameTypes.h"

#include "engine/Assets/TypeRegistry.h"

namespace Tessera {

void RegisterTypes(Engine::TypeRegistry&) {
    // Each game folder with registered types adds its Register call here, in folder order.
}

}  // namespace Tessera
