#include "game/App/Manager/IdentificationManager.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER(IdentificationManager);

}  // namespace Tessera::App::Manager
