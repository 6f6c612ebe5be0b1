#include "engine/Assembly/RuntimeAssembly.h"

#include <memory>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/ComponentType.h"
#include "engine/Core/ObservableLifecycleTrigger.h"
#include "engine/Core/Runtime.h"

namespace Engine {

// The core's own registered component: the core cannot see the registry, so it is named here.
TESSERA_CONTENT_NAME(ObservableLifecycleTrigger, "Engine.ObservableLifecycleTrigger");

namespace {
const ComponentType* FindRegistered(std::type_index type) { return TypeRegistry::Global().Find(type); }

// Runs during static initialisation: the core's hooks are constant-initialised pointers, ready before it.
const bool installed = [] {
    Runtime::SetAssembler(&RuntimeAssembly::Assemble);
    ComponentType::SetLookup(&FindRegistered);
    return true;
}();
}  // namespace

void RuntimeAssembly::Assemble(Runtime& runtime) {
    runtime.SetContent(std::make_unique<AssetDatabase>(runtime, runtime.Options().contentRoot));
}

bool RuntimeAssembly::Installed() { return installed; }

}  // namespace Engine
