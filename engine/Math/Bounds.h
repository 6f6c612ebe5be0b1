// An axis-aligned box in world space, as colliders report their extent.
#pragma once

#include <glm/common.hpp>

#include "engine/Math/Math.h"

namespace Engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size on each axis

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(Min(), o.Max())) && glm::all(glm::lessThanEqual(o.Min(), Max()));
    }
};

}  // namespace Engine
