// What a collision callback is told: the other collider and body, and the touching points.
#pragma once

#include <array>

#include "engine/Math/Math.h"

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // points towards the receiving collider
    float separation = 0;     // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // A contact manifold holds at most four points, so events carry them inline instead of allocating.
    static constexpr int MaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // the other collider's body, if it has one
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity{0, 0, 0};  // other body's velocity minus the receiver's
    int contactCount = 0;
    std::array<ContactPoint, MaxContacts> contacts{};

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
    SceneObject* Object() const;  // the other collider's object
};

}  // namespace Engine
