/*
 * Registers the rectangle type with its four fields for reflection.
 */
#include "engine/UI/Rect.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(Rect, x, y, width, height);

}  // namespace Engine
