/*
 * Adds utility components to the caller's registry under their content names; the one for Splash
 * is the name Splash.cpp declares too.
 */
#include "game/Utility/UtilityTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/Utility/DontDestroy.h"
#include "game/Utility/FontSetter.h"
#include "game/Utility/Splash.h"

namespace Tessera::Utility {

void Register(Engine::TypeRegistry& registry) {
    registry.Add<DontDestroy>("Utility.DontDestroy");
    registry.Add<FontSetter>("Utility.FontSetter");
    registry.Add<Splash>("Utility.Splash");
}

}  // namespace Tessera::Utility
