/*
 * Registers the component with `_Font` as its one content field.
 */
#include "game/Utility/FontAsset.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Utility {

TESSERA_REGISTER(FontAsset, _Font);
TESSERA_CONTENT_NAME(FontAsset, "Utility.FontAsset");

}  // namespace Tessera::Utility
