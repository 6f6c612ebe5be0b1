// The runtime's own registered types, gathered folder by folder.
#pragma once

namespace Engine {

class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
