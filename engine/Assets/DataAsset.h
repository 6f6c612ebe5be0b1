// Base of designer data assets loaded from JSON ({"type": "...", fields...}).
#pragma once

#include <string>

#include "engine/Core/Object.h"

namespace Engine {

class DataAsset : public Object {
public:
    // The asset path it was loaded from ("Data/DataStage").
    const std::string& AssetPath() const { return Name(); }
};

}  // namespace Engine
