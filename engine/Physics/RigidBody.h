// A simulated body: moves its object (and the colliders below it that have no body of their own) under
// forces, gravity and contacts, or follows its transform when kinematic.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Physics/BodyPool.h"
#include "engine/Physics/PhysicsWorldKey.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorldBullet;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Freezes along or about world axes; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}

class RigidBody final : public Component {
    TESSERA_TYPE(RigidBody);

public:
    RigidBody();
    ~RigidBody() override;
    bool IsBehaviour() const override { return false; }

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode DetectionMode() const { return detection_; }
    void SetDetectionMode(CollisionDetectionMode mode);
    // Multiplies the inertia the colliders give (a light link that should resist turning like a heavy one).
    float InertiaScale() const { return inertiaScale_; }
    void SetInertiaScale(float scale);
    // A body that never sleeps reacts at once to anything far down its joint chain.
    bool NeverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool never);

    // Centre of mass in the object's local frame; computed from the colliders until set.
    Vector3 CenterOfMass() const;
    // The centre given to SetCenterOfMass, or none while the colliders decide it.
    std::optional<Vector3> ChosenCenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's pose; setting it teleports the body, the transform follows after the step.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    // Kinematic bodies travel to the target during the next step, pushing what is in the way;
    // dynamic bodies are placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position` fading linearly to zero at `radius` (0: no fading); the centre of the
    // blast is lowered by `upwardsModifier` so bodies are thrown upwards.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Colliders that make up the body's shape, in the order of its compound (null-free).
    const std::vector<Collider*>& AttachedColliders() const { return binding_.colliders; }

    void OnEnable() override;
    void OnDisable() override;

    // What the physics world keeps on the body: its Bullet body (made with the component, so velocities and
    // forces work before it joins a world) and the state of its membership.
    // The sync walks every body twice a step: what it reads and writes comes first and fills one cache line.
    struct alignas(64) Binding {
        BodyPool::Handle body;
        std::uint64_t syncStamp = 0;  // Transform::LastStamp() when the sync pose was taken
        Vector3 com{0, 0, 0};         // centre of mass in use, in the unscaled object frame
        bool inWorld = false;
        bool pending = false;
        bool moveTargetSet = false;
        Vector3 syncPosition{0, 0, 0};  // object pose as last read or written
        Quaternion syncRotation{1, 0, 0, 0};
        PhysicsWorldBullet* world = nullptr;
        std::vector<Collider*> colliders;  // the parts of its shape, in the compound's order
        std::vector<Collider*> triggers;   // trigger objects that follow it
        std::unique_ptr<btCompoundShape> compound;
        Vector3 unitInertia{1, 1, 1};  // inertia per kilogram
        Vector3 movePosition{0, 0, 0};
        Quaternion moveRotation{1, 0, 0, 0};
    };
    Binding& Bound(PhysicsWorldKey) { return binding_; }
    const Binding& Bound(PhysicsWorldKey) const { return binding_; }
    // A new shape, centre of mass or inertia: mass, flags and swept-sphere detection follow it.
    void ApplyShape(PhysicsWorldKey);
    // Gravity and the world's flags (adding a body to the world resets its gravity).
    void ApplyFlags(PhysicsWorldKey) { ApplyFlags(); }
    // Drag in the runtime's sense for Bullet steps of this length.
    void ApplyDamping(PhysicsWorldKey, float stepSeconds) { ApplyDamping(stepSeconds); }

private:
    void ApplyMassProperties();
    void ApplyDamping(float stepSeconds);
    void ApplyFactors();
    void ApplyDetection();
    void ApplyFlags();
    // Kinematic switches, shape swaps and filter changes need the body out of the world and back.
    void Reinsert();
    float Scaled(ForceMode mode) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float inertiaScale_ = 1.0f;
    bool neverSleep_ = false;
    Vector3 centerOfMass_{0, 0, 0};
    bool centerOfMassSet_ = false;

    Binding binding_;
};

}  // namespace Engine
