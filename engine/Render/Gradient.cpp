/*
 * Samples a colour ramp by walking its keys in time order to the first one at or after t and
 * blending from the key before it, which works because SetKeys sorts what it is given.
 */
#include "engine/Render/Gradient.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(Gradient::Key, _Time, _Color);
TESSERA_REGISTER(Gradient, _Keys);

Gradient Gradient::Between(const Color& start, const Color& end) {
    Gradient g;
    g._Keys = {{0, start}, {1, end}};
    return g;
}

void Gradient::SetKeys(std::vector<Key> keys) {
    // Stable, so two keys with equal times keep their given order and make a hard step between
    // their colours.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a._Time < b._Time; });
    _Keys = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (_Keys.empty()) return {1, 1, 1, 1};
    if (t <= _Keys.front()._Time) return _Keys.front()._Color;
    for (std::size_t i = 1; i < _Keys.size(); ++i) {
        const Key& a = _Keys[i - 1];
        const Key& b = _Keys[i];
        if (t <= b._Time) {
            const float span = b._Time - a._Time;
            // Keys at 0.2 and 0.6 with t at 0.3 give 0.1 / 0.4, a blend of 0.25.
            return Math::Lerp(a._Color, b._Color, span > 0 ? (t - a._Time) / span : 1.0f);
        }
    }
    return _Keys.back()._Color;
}

}  // namespace Engine
