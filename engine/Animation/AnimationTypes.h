// The animation folder's registered components, assets and enums.
#pragma once

namespace Engine {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
