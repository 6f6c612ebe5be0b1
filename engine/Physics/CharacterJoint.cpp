/*
 * Drives a Bullet cone-twist constraint from a swing axis and limits in degrees. CreateConstraint
 * fixes the frames, while ApplySettings writes the limits into a constraint that already exists.
 * That split decides what each setter does: new limits go straight to a live constraint, a new
 * axis takes the Reconfigure path.
 */
#include "engine/Physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& b) {
    b.Base<Joint>();
    b.Field("swingAxis", &CharacterJoint::swingAxis_);
    b.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit_);
    b.Field("highTwistLimit", &CharacterJoint::highTwistLimit_);
    b.Field("swing1Limit", &CharacterJoint::swing1Limit_);
    b.Field("swing2Limit", &CharacterJoint::swing2Limit_);
}
TESSERA_CONTENT_NAME(CharacterJoint, "Engine.CharacterJoint");

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    swingAxis_ = axis;
    Reconfigure();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwistLimit_ = low;
    highTwistLimit_ = high;
    // Without a constraint yet, the limits just stay in the fields.
    if (btTypedConstraint* c = Constraint()) ApplySettings(*c);
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1Limit_ = swing1;
    swing2Limit_ = swing2;
    if (btTypedConstraint* c = Constraint()) ApplySettings(*c);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                    const btTransform& frameB) {
    // The cone-twist constraint twists about its frame's x axis: put the joint axis there, the swing axis on y.
    const btMatrix3x3 reorder(0, 1, 0, 0, 0, 1, 1, 0, 0);
    // The product permutes the basis columns: new x is the old z, new y the old x, new z the old
    // y. Being cyclic, it stays a proper rotation. Both frames need the same reordering, or the
    // joint would start out twisted.
    const btTransform a2(frameA.getBasis() * reorder, frameA.getOrigin());
    const btTransform b2(frameB.getBasis() * reorder, frameB.getOrigin());
    return std::make_unique<btConeTwistConstraint>(a, b, a2, b2);
}

void CharacterJoint::ApplySettings(btTypedConstraint& c) {
    // The cast holds because CreateConstraint makes no other type.
    auto& cone = static_cast<btConeTwistConstraint&>(c);
    // Bullet's twist range is symmetric; the wider side of the designer's range bounds it.
    const float twist = std::max(std::abs(lowTwistLimit_), std::abs(highTwistLimit_));
    // The default range of -20 to 70 gives a twist limit of 70 degrees both ways.
    cone.setLimit(swing1Limit_ * Math::Deg2Rad, swing2Limit_ * Math::Deg2Rad, twist * Math::Deg2Rad);
}

}  // namespace Engine
