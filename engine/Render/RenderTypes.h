// The drawing folder's registered components, data assets and enums.
#pragma once

namespace Engine {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
