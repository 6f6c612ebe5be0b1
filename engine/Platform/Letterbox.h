// Fits the portrait reference aspect into a drawable area, centred, with bars on the long sides.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

struct Letterbox {
    // The game's rectangle inside a drawable of width x height pixels: x, y (from the bottom-left), width, height.
    static Vector4 Fit(int drawableWidth, int drawableHeight, int referenceWidth, int referenceHeight);
    // A point in window coordinates (origin top-left, window units) as game pixels (origin bottom-left of the
    // game's rectangle); `pixelScale` is drawable pixels per window unit.
    static Vector2 ToGamePixels(const Vector2& windowPoint, float pixelScale, int drawableHeight, const Vector4& rect);
};

}  // namespace Engine
