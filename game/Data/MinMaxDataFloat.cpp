/*
 * Registers Min and Max, both inherited from MinMaxData, as float fields.
 */
#include "game/Data/MinMaxDataFloat.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(MinMaxDataFloat, Min, Max);

}  // namespace Tessera::Data
