// A convex collider: the convex hull of a list of points in the object's local space.
#pragma once

#include <vector>

#include "engine/Physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
    TESSERA_TYPE(MeshCollider);

public:
    const std::vector<Vector3>& Points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    std::vector<Vector3> points_;
};

}  // namespace Engine
