#include "engine/UI/RectClip.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(RectClip);

}  // namespace Engine
