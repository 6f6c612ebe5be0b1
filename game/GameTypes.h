// Every game type the content can name, registered folder by folder.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tessera {

void RegisterTypes(Engine::TypeRegistry& registry);

}  // namespace Tessera
