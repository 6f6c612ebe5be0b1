/*
 * Registers the game's popup system and looks it up by type.
 */
#include "game/App/Manager/UIManager.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER_DERIVED(UIManager, Core::UI::PopupSystem);
TESSERA_CONTENT_NAME(UIManager, "App.Manager.UIManager");

// Null as well when the active popup system is of another type.
UIManager* UIManager::Instance() { return dynamic_cast<UIManager*>(Core::UI::PopupSystem::Instance()); }

}  // namespace Tessera::App::Manager
