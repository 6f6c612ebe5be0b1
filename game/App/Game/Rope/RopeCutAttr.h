// Says what becomes of the rope remnants when a rope holding this object is cut: they stay hinged to it,
// or they fall away.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Game::Rope {

class RopeCutAttr : public Engine::Behaviour {
    TESSERA_TYPE(RopeCutAttr);

public:
    enum class AttrType { None = 0, Detach = 1 };

    AttrType Attr = AttrType::None;
};

}  // namespace Tessera::App::Game::Rope
