#include "engine/Core/ComponentType.h"

namespace Engine {

namespace {
// Constant-initialised, so an installer running during static initialisation finds it ready.
ComponentType::Lookup installed = nullptr;
}  // namespace

const ComponentType* ComponentType::Find(std::type_index type) {
    return installed ? installed(type) : nullptr;
}

void ComponentType::SetLookup(Lookup lookup) {
    installed = lookup;
}

}  // namespace Engine
