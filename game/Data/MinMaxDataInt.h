// A designer-set range of int values.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Data/MinMaxData.h"

namespace Tessera::Data {

struct MinMaxDataInt : MinMaxData<int> {
    TESSERA_TYPE(MinMaxDataInt);
};

}  // namespace Tessera::Data
