// A capsule collider: `height` end to end (caps included) along local axis `direction` (0 x, 1 y, 2 z).
#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
    TESSERA_TYPE(CapsuleCollider);

public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    // Scaled radius and half length of the straight part.
    void Dimensions(const Vector3& scale, float& radius, float& halfLength) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
