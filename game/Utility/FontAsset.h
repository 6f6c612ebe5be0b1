// Names the font of a language's font resource ("Font/cn", "Font/tw", "Font/en").
#pragma once

#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::Utility {

class FontAsset : public Engine::Behaviour {
    TESSERA_TYPE(FontAsset);

    const std::string& Data() const { return _Font; }

private:
    std::string _Font;  // font file path under content/ (fonts are not assets yet)
};

}  // namespace Tessera::Utility
