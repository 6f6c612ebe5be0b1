// Surface response of a collider: friction and bounciness, shared as an asset or owned by one collider.
#pragma once

#include <cstdint>

#include "engine/Assets/DataAsset.h"
#include "engine/Assets/Reflect.h"

namespace Engine {

class PhysicMaterial final : public DataAsset {
    TESSERA_TYPE(PhysicMaterial);

public:
    PhysicMaterial() { Touch(); }
    ~PhysicMaterial() override { Touch(); }

    float DynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float f) {
        dynamicFriction_ = f;
        Touch();
    }
    float StaticFriction() const { return staticFriction_; }
    void SetStaticFriction(float f) {
        staticFriction_ = f;
        Touch();
    }
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float b) {
        bounciness_ = b;
        Touch();
    }

    // The values a collider without a material uses.
    static const PhysicMaterial& Default();

    // Takes a new value whenever a material is made, changed or destroyed, or a collider takes another one:
    // surface values read while it stands are still the ones in use.
    static std::uint64_t Stamp() { return stamp_; }
    static void Touch() { ++stamp_; }

private:
    static inline std::uint64_t stamp_ = 1;
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace Engine
