/*
 * Marks its object to outlive scene loads when it awakes.
 */
#include "game/Utility/DontDestroy.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

namespace Tessera::Utility {

TESSERA_REGISTER(DontDestroy);
TESSERA_CONTENT_NAME(DontDestroy, "Utility.DontDestroy");

void DontDestroy::Awake() {
    // An object under a parent is left unmarked.
    if (!Object()->Parent()) Engine::DontDestroyOnLoad(Object());
}

}  // namespace Tessera::Utility
