// A designer-set range of float values.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Data/MinMaxData.h"

namespace Tessera::Data {

struct MinMaxDataFloat : MinMaxData<float> {
    TESSERA_TYPE(MinMaxDataFloat);
};

}  // namespace Tessera::Data
