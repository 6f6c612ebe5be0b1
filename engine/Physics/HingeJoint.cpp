/*
 * Wraps Bullet's hinge constraint, with degrees on the outside and radians inside. The setters
 * store their values and pass them to the live constraint if there is one; a constraint built
 * later receives them through ApplySettings.
 */
#include "engine/Physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER(JointLimits, min, max);

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& b) {
    b.Base<Joint>();
    b.Field("useLimits", &HingeJoint::useLimits_);
    b.Field("limits", &HingeJoint::limits_);
}
TESSERA_CONTENT_NAME(HingeJoint, "Engine.HingeJoint");

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    if (btTypedConstraint* c = Constraint()) ApplySettings(*c);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    if (btTypedConstraint* c = Constraint()) ApplySettings(*c);
}

float HingeJoint::Angle() const {
    // Without a constraint the angle also reads 0.
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    return hinge ? hinge->getHingeAngle() * Math::Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) {
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
}

void HingeJoint::ApplySettings(btTypedConstraint& c) {
    auto& hinge = static_cast<btHingeConstraint&>(c);
    // Bullet treats a lower limit above the upper one as a free hinge, hence 1 and -1. Limits of
    // -90 and 90 arrive as about -1.57 and 1.57.
    if (useLimits_)
        hinge.setLimit(limits_.min * Math::Deg2Rad, limits_.max * Math::Deg2Rad);
    else
        hinge.setLimit(1.0f, -1.0f);
    // A sleeping body would not respond to changed limits.
    hinge.getRigidBodyA().activate(true);
    hinge.getRigidBodyB().activate(true);
}

}  // namespace Engine
