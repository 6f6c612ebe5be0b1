/*
 * Registers the clipping component and the name content uses for it.
 */
#include "engine/UI/RectClip.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(RectClip);
TESSERA_CONTENT_NAME(RectClip, "Engine.RectClip");

}  // namespace Engine
