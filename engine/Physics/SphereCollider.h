// A sphere collider of `radius` around `center`; a non-uniform scale uses its largest axis.
#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
    TESSERA_TYPE(SphereCollider);

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float radius_ = 0.5f;
};

}  // namespace Engine
