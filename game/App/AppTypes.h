// Registration of this game's managers, scene roots and presenters.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tessera::App {

void Register(Engine::TypeRegistry& registry);

}  // namespace Tessera::App
