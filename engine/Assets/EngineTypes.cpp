#include "engine/Assets/EngineTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/AudioTypes.h"
#include "engine/Physics/PhysicsTypes.h"
#include "engine/React/ObservableLifecycleTrigger.h"
#include "engine/UI/UiTypes.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Each engine folder with registered components adds its Register call here.
    registry.Add<ObservableLifecycleTrigger>("Engine.ObservableLifecycleTrigger");
    RegisterUiTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAudioTypes(registry);
}

}  // namespace Engine
