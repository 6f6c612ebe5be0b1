// A box collider: `size` along the object's local axes around `center`.
#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
    TESSERA_TYPE(BoxCollider);

public:
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace Engine
