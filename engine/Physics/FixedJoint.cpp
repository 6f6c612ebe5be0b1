/*
 * Locks two bodies together with Bullet's fixed constraint, deriving the second frame from the
 * bodies' current poses instead of the one passed in.
 */
#include "engine/Physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void FixedJoint::Reflect(TypeBuilder<FixedJoint>& b) { b.Base<Joint>(); }
TESSERA_CONTENT_NAME(FixedJoint, "Engine.FixedJoint");

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform&) {
    // Keep the pose the bodies have now, whatever the anchors say.
    const btTransform frameB = b.getCenterOfMassTransform().inverse() * a.getCenterOfMassTransform() * frameA;
    // For unrotated bodies at x = 2 and x = 5 with frameA at the origin, frameB lies at x = -3.
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace Engine
