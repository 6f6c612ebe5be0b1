// A half-line from an origin along a unit direction, as cameras cast through screen points.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
