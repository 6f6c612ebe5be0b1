/*
 * Divides dt into equal Bullet steps, first refreshing every body's damping if their length
 * changed. With several steps it saves each body's force and torque up front and applies them
 * again before every step after the first.
 */
#include "engine/Physics/SubstepRunner.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

using namespace BulletConvert;

// `substeps` must be at least 1, since dt is divided by it: 0.02 over 4 gives 0.005.
void SubstepRunner::Step(btDiscreteDynamicsWorld& world, std::span<RigidBody* const> bodies, float dt, int substeps) {
    const float h = dt / static_cast<float>(substeps);
    if (h != stepSeconds_) {
        stepSeconds_ = h;
        for (RigidBody* b : bodies) b->ApplyDamping(key_, h);
    }
    if (substeps == 1) {
        // With a maximum of 0 sub-steps Bullet advances by exactly h instead of its own fixed
        // step.
        world.stepSimulation(h, 0);
        return;
    }
    // Body i owns slots 2i and 2i + 1, so body 3 uses 6 and 7.
    savedForces_.resize(bodies.size() * 2);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const btRigidBody& rb = *bodies[i]->Bound(key_).body;
        savedForces_[2 * i] = ToGlm(rb.getTotalForce());
        savedForces_[2 * i + 1] = ToGlm(rb.getTotalTorque());
    }
    for (int s = 0; s < substeps; ++s) {
        if (s > 0)
            for (std::size_t i = 0; i < bodies.size(); ++i)
                if (RigidBody::Binding& bound = bodies[i]->Bound(key_); bound.inWorld && !bodies[i]->IsKinematic()) {
                    bound.body->applyCentralForce(ToBt(savedForces_[2 * i]));
                    bound.body->applyTorque(ToBt(savedForces_[2 * i + 1]));
                }
        world.stepSimulation(h, 0);
    }
}

}  // namespace Engine
