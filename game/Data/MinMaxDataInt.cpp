/*
 * Registers Min and Max, both inherited from MinMaxData, as int fields.
 */
#include "game/Data/MinMaxDataInt.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(MinMaxDataInt, Min, Max);

}  // namespace Tessera::Data
