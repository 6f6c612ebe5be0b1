// A hinge: the bodies turn relative to each other about the joint axis only, optionally within limits.
#pragma once

#include "engine/Physics/Joint.h"

namespace Engine {

// Degrees of the hinge angle (this body relative to the connected one).
struct JointLimits {
    TESSERA_TYPE(JointLimits);

public:
    float min = 0;
    float max = 0;
};

class HingeJoint final : public Joint {
    TESSERA_TYPE(HingeJoint);

public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    const JointLimits& Limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    // Current angle in degrees, 0 where the joint was set up.
    float Angle() const;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplySettings(btTypedConstraint& c) override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace Engine
