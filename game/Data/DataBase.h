// Base of the game's data assets; the asset's name is its path (Name()).
#pragma once

#include "engine/Assets/DataAsset.h"

namespace Tessera::Data {

class DataBase : public Engine::DataAsset {};

}  // namespace Tessera::Data
