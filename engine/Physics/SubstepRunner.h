// Runs one fixed physics step as a number of equal Bullet steps. Forces added before the step act over all
// of its sub-steps (Bullet clears them after each), and the bodies' drag is converted again whenever the
// length of a Bullet step changes.
#pragma once

#include <span>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Physics/PhysicsWorldKey.h"

class btDiscreteDynamicsWorld;

namespace Engine {

class RigidBody;

class SubstepRunner {
public:
    explicit SubstepRunner(PhysicsWorldKey key) : key_(key) {}

    void Step(btDiscreteDynamicsWorld& world, std::span<RigidBody* const> bodies, float dt, int substeps);
    // Seconds of the last Bullet step, 0 before the first.
    float StepSeconds() const { return stepSeconds_; }

private:
    PhysicsWorldKey key_;
    float stepSeconds_ = 0;
    std::vector<Vector3> savedForces_;  // force and torque of each body, in turn
};

}  // namespace Engine
