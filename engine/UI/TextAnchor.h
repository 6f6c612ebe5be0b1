// Where content sits inside a rectangle: rows from the top, columns from the left.
#pragma once

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

namespace Anchor {
// 0 for left or lower, 0.5 for centre or middle, 1 for right or upper.
inline float Horizontal(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float Vertical(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }
}  // namespace Anchor

}  // namespace Engine
