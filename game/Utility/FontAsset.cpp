#include "game/Utility/FontAsset.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Utility {

TESSERA_REGISTER(FontAsset, _Font);

}  // namespace Tessera::Utility
