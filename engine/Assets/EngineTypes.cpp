/*
 * Fills a type registry with the engine's own types, one added directly and the rest through one
 * register function per engine folder.
 */
#include "engine/Assets/EngineTypes.h"

#include "engine/Animation/AnimationTypes.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/AudioTypes.h"
#include "engine/Physics/PhysicsTypes.h"
#include "engine/React/ObservableLifecycleTrigger.h"
#include "engine/Render/RenderTypes.h"
#include "engine/UI/UiTypes.h"

namespace Engine {

// Works on the registry it is handed, without naming the global one.
void RegisterEngineTypes(TypeRegistry& registry) {
    // Each engine folder with registered components adds its Register call here.
    registry.Add<ObservableLifecycleTrigger>("Engine.ObservableLifecycleTrigger");
    RegisterUiTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimationTypes(registry);
}

}  // namespace Engine
