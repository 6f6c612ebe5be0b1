/*
 * Applies the saved sound switches when the sound system starts, and otherwise leaves the work to
 * the base class.
 */
#include "game/App/Manager/SoundManager.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Core/UI/UIBase.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER_DERIVED(SoundManager, Core::SoundSystem);
TESSERA_CONTENT_NAME(SoundManager, "App.Manager.SoundManager");
TESSERA_ENUM(SoundManager::Se, "Decide", "Cancel");
// Reordering the sounds would make panels play the wrong one, so the build stops instead.
static_assert(static_cast<int>(SoundManager::Se::Decide) == Core::UI::UIBase::SeDecide &&
              static_cast<int>(SoundManager::Se::Cancel) == Core::UI::UIBase::SeCancel,
              "the panels play these sounds by number");

SoundManager* SoundManager::Instance() { return dynamic_cast<SoundManager*>(SoundSystem::Instance()); }

void SoundManager::Awake() {
    SoundSystem::Awake();
    // The base Awake must run first, since this test relies on the instance it settles; a
    // duplicate applies no settings.
    if (SoundSystem::Instance() != this) return;
    // Read once: a setting changed later reaches the sound at the next start.
    SaveManager* save = SaveManager::Instance();
    // Without a save manager the default settings apply.
    const ConfigData config = save ? save->Config() : ConfigData{};
    SetSoundSetting(config.IsSe, config.IsBgm);
}

void SoundManager::UpdateBgm() { SoundSystem::UpdateBgm(); }

void SoundManager::UpdateSe() { SoundSystem::UpdateSe(); }

}  // namespace Tessera::App::Manager
