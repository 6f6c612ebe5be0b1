// One hit of a ray or a swept shape.
#pragma once

#include "engine/Math/Math.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace Engine
