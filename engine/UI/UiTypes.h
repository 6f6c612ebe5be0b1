// Registers the interface components and their enums.
#pragma once

namespace Engine {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
