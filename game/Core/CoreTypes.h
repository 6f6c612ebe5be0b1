// Registration of the generic framework's types (singletons, fades, panels).
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tessera::Core {

void Register(Engine::TypeRegistry& registry);

}  // namespace Tessera::Core
