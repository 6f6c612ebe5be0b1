// Surface response of a collider: friction and bounciness, shared as an asset or owned by one collider.
#pragma once

#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"

namespace Engine {

class PhysicMaterial final : public DataAsset {
    TESSERA_TYPE(PhysicMaterial);

public:
    float DynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float f) { dynamicFriction_ = f; }
    float StaticFriction() const { return staticFriction_; }
    void SetStaticFriction(float f) { staticFriction_ = f; }
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float b) { bounciness_ = b; }

    // The values a collider without a material uses.
    static const PhysicMaterial& Default();

private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace Engine
