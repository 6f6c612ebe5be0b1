// The one string hash of animator names (parameters, states, tags, layers): FNV-1a over the bytes,
// 32 bits, read as a signed integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int AnimatorHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace Engine
