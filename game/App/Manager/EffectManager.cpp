/*
 * Registers the effect manager as a kind of effect system, along with the effect names.
 */
#include "game/App/Manager/EffectManager.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER_DERIVED(EffectManager, Core::Effect::EffectSystem);
TESSERA_CONTENT_NAME(EffectManager, "App.Manager.EffectManager");
TESSERA_ENUM(EffectType, "Spray", "GoalGround", "DeadBlood", "Rain", "Max");

// The cast also gives null when the running system is of another type.
EffectManager* EffectManager::Instance() { return dynamic_cast<EffectManager*>(EffectSystem::Instance()); }

}  // namespace Tessera::App::Manager
