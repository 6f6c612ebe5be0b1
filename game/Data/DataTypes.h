// The data asset types of the Data folder.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tessera::Data {

void Register(Engine::TypeRegistry& registry);

}  // namespace Tessera::Data
