#include "engine/Core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The standard fixes mt19937_64's raw output but leaves the distributions to each library, so the ranges are
// mapped here: a seed then picks the same stages and draws on every standard library. The integer
// mapping is the one the native build's library used, so native seeded runs pick what they always did.

namespace {

// The 128-bit product of a draw and a span below 2^32, as its high and low 64 bits.
struct Product {
    std::uint64_t high, low;
};
Product Multiply(std::uint64_t draw, std::uint64_t span) {
    const std::uint64_t low = (draw & 0xFFFFFFFFu) * span;
    const std::uint64_t mid = (draw >> 32) * span + (low >> 32);
    return {mid >> 32, (mid << 32) | (low & 0xFFFFFFFFu)};
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift on the whole draw, rejecting the few low products that would favour some values.
    Product product = Multiply(engine_(), span);
    if (product.low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (product.low < threshold) product = Multiply(engine_(), span);
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product.high));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 top bits over 2^24 - 1 reach both ends; the explicit fma keeps a compiler from rounding differently.
    const double unit = static_cast<double>(engine_() >> 40) / 16777215.0;
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const auto value = static_cast<float>(std::fma(span, unit, static_cast<double>(min)));
    return std::clamp(value, min, max);
}

}  // namespace Engine
