// Registers the physics components, assets and enums with the type registry.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
