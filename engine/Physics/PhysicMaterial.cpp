/*
 * Lists the material's fields for reflection and holds the shared default material.
 */
#include "engine/Physics/PhysicMaterial.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& b) {
    b.Field("dynamicFriction", &PhysicMaterial::dynamicFriction_);
    b.Field("staticFriction", &PhysicMaterial::staticFriction_);
    b.Field("bounciness", &PhysicMaterial::bounciness_);
}
TESSERA_CONTENT_NAME(PhysicMaterial, "Engine.PhysicMaterial");

const PhysicMaterial& PhysicMaterial::Default() {
    // Made on the first call, which also advances Stamp because the constructor calls Touch.
    static const PhysicMaterial material;
    return material;
}

}  // namespace Engine
