// Registration of the utility components.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tessera::Utility {

void Register(Engine::TypeRegistry& registry);

}  // namespace Tessera::Utility
