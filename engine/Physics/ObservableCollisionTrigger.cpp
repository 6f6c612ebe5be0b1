/*
 * Ties the component type to the content name Engine.ObservableCollisionTrigger.
 */
#include "engine/Physics/ObservableCollisionTrigger.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_CONTENT_NAME(ObservableCollisionTrigger, "Engine.ObservableCollisionTrigger");

}  // namespace Engine
