// A textured, tinted rectangle in screen pixels (origin bottom-left): what interface and overlay drawing
// hand to the renderer.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

class Texture;

struct ScreenQuad {
    // The four corners, counter-clockwise from bottom-left, so rotated rectangles work too.
    Vector2 corners[4];
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    Color color{1, 1, 1, 1};
    const Texture* texture = nullptr;  // none: plain colour
    // Scissor rectangle in pixels (min, max); a zero-size rectangle means no clipping.
    Vector2 clipMin{0, 0}, clipMax{0, 0};

    static ScreenQuad Rect(Vector2 min, Vector2 max, Color color, const Texture* texture = nullptr) {
        ScreenQuad q;
        q.corners[0] = min;
        q.corners[1] = {max.x, min.y};
        q.corners[2] = max;
        q.corners[3] = {min.x, max.y};
        q.color = color;
        q.texture = texture;
        return q;
    }
};

}  // namespace Engine
