/*
 * Registers the id counter with the engine; its behaviour is all in the class.
 */
#include "game/App/Manager/IdentificationManager.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER(IdentificationManager);
TESSERA_CONTENT_NAME(IdentificationManager, "App.Manager.IdentificationManager");

}  // namespace Tessera::App::Manager
