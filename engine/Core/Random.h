// A seedable random source; the runtime owns one shared instance so seeded runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace Engine
