/*
 * Computes the centred game rectangle of a drawable and maps window points into it; both functions
 * are pure.
 */
#include "engine/Platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector4 Letterbox::Fit(int drawableWidth, int drawableHeight, int referenceWidth, int referenceHeight) {
    const float dw = static_cast<float>(std::max(drawableWidth, 1)), dh = static_cast<float>(std::max(drawableHeight, 1));
    // The smaller ratio makes both sides fit: a 500 x 1000 reference in 1000 x 1000 gives scale 1
    // and x = 250.
    const float scale = std::min(dw / static_cast<float>(referenceWidth), dh / static_cast<float>(referenceHeight));
    const float w = std::max(1.0f, std::round(static_cast<float>(referenceWidth) * scale));
    const float h = std::max(1.0f, std::round(static_cast<float>(referenceHeight) * scale));
    return {std::floor((dw - w) / 2), std::floor((dh - h) / 2), w, h};
}

Vector2 Letterbox::ToGamePixels(const Vector2& windowPoint, float pixelScale, int drawableHeight, const Vector4& rect) {
    const float x = windowPoint.x * pixelScale;
    // Window y grows downwards, so it is flipped here.
    const float yFromBottom = static_cast<float>(drawableHeight) - windowPoint.y * pixelScale;
    return {x - rect.x, yFromBottom - rect.y};
}

}  // namespace Engine
