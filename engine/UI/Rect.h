// An axis-aligned rectangle: position of its lower-left corner and its size.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Math/Math.h"

namespace Engine {

// Plain value type; nothing stops a negative size, and such a rectangle contains no point.
struct Rect {
    TESSERA_TYPE(Rect);

    float x = 0, y = 0, width = 0, height = 0;

    // Expects min below max on both axes, otherwise the size comes out negative.
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on a shared edge hits both neighbours.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
