/*
 * Registers the padding type with its four sides for reflection.
 */
#include "engine/UI/RectOffset.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(RectOffset, left, right, top, bottom);

}  // namespace Engine
