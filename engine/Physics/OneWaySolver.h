// Bullet's sequential impulse solver with one-way joints, whose constraints bind their body to a massless
// kinematic stand-in for the connected body instead of the body itself, so they never push it.
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <memory>
#include <utility>
#include <vector>

class btRigidBody;
class btTypedConstraint;

namespace Engine {

// A stand-in takes the connected body's pose and velocities before every Bullet step and, before every
// solver iteration, its velocities as solved so far: the joint follows the connected body within the step
// as an ordinary joint would.
class OneWaySolver final : public btSequentialImpulseConstraintSolver {
public:
    void Add(btRigidBody& standIn, const btRigidBody& connected);
    void Remove(const btRigidBody& standIn);
    // Before a Bullet step: every stand-in where its connected body is, moving as it moves.
    void PlaceStandIns();

    // A constraint without rows between the joined bodies: it puts them in one simulation island (solved,
    // put to sleep and woken together) and, added with its bodies' collisions disabled, keeps them apart.
    static std::unique_ptr<btTypedConstraint> MakeIslandLink(btRigidBody& a, btRigidBody& b);

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                  int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer) override;

private:
    std::vector<std::pair<btRigidBody*, const btRigidBody*>> pairs_;  // stand-in, connected body
    std::vector<std::pair<int, int>> solving_;                        // their solver bodies in the group being solved
};

}  // namespace Engine
