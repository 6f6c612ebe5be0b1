// The audio folder's registered component types.
#pragma once

namespace Engine {

class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
