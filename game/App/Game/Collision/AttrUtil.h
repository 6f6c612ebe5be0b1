// Bit arithmetic on attribute masks.
#pragma once

#include <vector>

#include "game/App/Game/Collision/Attr.h"

namespace Tessera::App::Game::Collision {

struct AttrUtil {
    static int Bit(Attr a) { return static_cast<int>(1u << (static_cast<unsigned>(a) & 31)); }
    // None still takes bit 0; an empty list is 0.
    static int Get(const std::vector<Attr>& attrs);
    // A signed comparison: a mask sharing only bit 31 does not count.
    static bool Check(int a, int b) { return (a & b) > 0; }
    static int Not(const std::vector<Attr>& attrs) { return ~Get(attrs); }
};

}  // namespace Tessera::App::Game::Collision
