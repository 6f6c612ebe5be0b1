// Gives its bone a rigid body, a collider and a character joint to the nearest ragdoll bone above it.
// They stay kinematic, with the collider off, until the ragdoll is switched on.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {

class CharacterJoint;
class Collider;
class RigidBody;

class RagdollBone final : public Behaviour {
    TESSERA_TYPE(RagdollBone);

public:
    enum class Shape { Box, Sphere, Capsule };

    // Whether physics moves the bone (its body is dynamic); the animator leaves such bones alone.
    bool IsSimulated() const;
    // On: the body starts from the bone's pose as it is now, at rest, with its collider on. Off: kinematic
    // again, collider off, following the bone.
    void SetSimulated(bool on);

    RigidBody* Body() const { return body_.Get(); }
    Engine::Collider* BoneCollider() const { return collider_.Get(); }
    CharacterJoint* Joint() const { return joint_.Get(); }

    void Awake() override;

private:
    void MakeCollider();

    // Designer fields: the collider (box: size; sphere: radius size.x; capsule: radius size.x, height
    // size.y along local y), the mass, and the joint's axes and limits in degrees.
    Shape shape_ = Shape::Capsule;
    Vector3 center_{0, 0, 0};
    Vector3 size_{0.1f, 0.4f, 0.1f};
    float mass_ = 1;
    Vector3 axis_{1, 0, 0};
    Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20;
    float highTwist_ = 20;
    float swing_ = 30;

    Ref<RigidBody> body_;
    Ref<Engine::Collider> collider_;
    Ref<CharacterJoint> joint_;
};

}  // namespace Engine
