// Base of the game's data assets; the asset's name is its path (Name()).
#pragma once

#include "engine/Assets/DataAsset.h"

namespace Tessera::Data {

class DataBase : public Engine::DataAsset {
protected:
    // Bounds for the numbers the progression computes with: far beyond any real catalogue, far below overflow.
    static constexpr int kMaxStageNo = 1'000'000;
    static constexpr int kMaxInterval = 10'000;
    static constexpr float kMaxSeconds = 3600;
};

}  // namespace Tessera::Data
