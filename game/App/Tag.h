// Object tags the game refers to.
#pragma once

#include <string_view>

namespace Tessera::App {

struct Tag {
    static constexpr std::string_view Camera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    struct Game {
        // Reserved for game tags.
        static constexpr std::string_view Prefix = "Game/";
    };
};

}  // namespace Tessera::App
