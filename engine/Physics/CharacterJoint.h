// A ball joint with a cone of swing around `swingAxis` and a twist range about the joint axis (ragdoll bones).
#pragma once

#include "engine/Physics/Joint.h"

namespace Engine {

class CharacterJoint final : public Joint {
    TESSERA_TYPE(CharacterJoint);

public:
    const Vector3& SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& axis);
    // Degrees.
    float LowTwistLimit() const { return lowTwistLimit_; }
    float HighTwistLimit() const { return highTwistLimit_; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return swing1Limit_; }
    float Swing2Limit() const { return swing2Limit_; }
    void SetSwingLimits(float swing1, float swing2);
    Vector3 SecondaryAxis() const override { return swingAxis_; }

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplySettings(btTypedConstraint& c) override;

private:
    Vector3 swingAxis_{0, 1, 0};
    float lowTwistLimit_ = -20;
    float highTwistLimit_ = 70;
    float swing1Limit_ = 40;
    float swing2Limit_ = 40;
};

}  // namespace Engine
