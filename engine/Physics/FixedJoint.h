// Holds the two bodies in the relative pose they had when the joint was set up.
#pragma once

#include "engine/Physics/Joint.h"

namespace Engine {

class FixedJoint final : public Joint {
    TESSERA_TYPE(FixedJoint);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace Engine
