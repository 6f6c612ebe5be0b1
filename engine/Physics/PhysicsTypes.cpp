/*
 * Ties the physics classes and enums to the text names under which a TypeRegistry knows them; it
 * fills the registry it is given and keeps no state.
 */
#include "engine/Physics/PhysicsTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/ObservableCollisionTrigger.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Add<RigidBody>("Engine.RigidBody");
    r.Add<BoxCollider>("Engine.BoxCollider");
    r.Add<SphereCollider>("Engine.SphereCollider");
    r.Add<CapsuleCollider>("Engine.CapsuleCollider");
    r.Add<MeshCollider>("Engine.MeshCollider");
    r.Add<HingeJoint>("Engine.HingeJoint");
    r.Add<FixedJoint>("Engine.FixedJoint");
    r.Add<CharacterJoint>("Engine.CharacterJoint");
    r.Add<PhysicMaterial>("Engine.PhysicMaterial");
    r.Add<ObservableCollisionTrigger>("Engine.ObservableCollisionTrigger");
    // AddEnum gets names alone, so only a name's place in the list can link it to a value. Keep
    // the order of the enum's declaration, as QueryTriggerInteraction below does with UseGlobal,
    // Ignore, Collide.
    r.AddEnum<ForceMode>({"Force", "Impulse", "VelocityChange", "Acceleration"});
    r.AddEnum<CollisionDetectionMode>({"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"});
    r.AddEnum<QueryTriggerInteraction>({"UseGlobal", "Ignore", "Collide"});
    // These are bit flags, so the numbers are spelled out. The combined names are sums:
    // FreezePosition is 2+4+8 = 14, FreezeRotation 16+32+64 = 112, and FreezeAll 14+112 = 126.
    r.AddEnumValues<RigidbodyConstraints>({{"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8},
                                     {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
                                     {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126}});
}

}  // namespace Engine
