#include "game/App/Game/Collision/AttrUtil.h"

namespace Tessera::App::Game::Collision {

int AttrUtil::Get(const std::vector<Attr>& attrs) {
    unsigned mask = 0;
    // Wall (2) and Rope (8) give 4 | 256 = 260; duplicates change nothing.
    for (Attr a : attrs) mask |= 1u << (static_cast<unsigned>(a) & 31);
    return static_cast<int>(mask);
}

}  // namespace Tessera::App::Game::Collision
