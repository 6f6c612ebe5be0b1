#include "engine/Physics/OneWaySolver.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {
class IslandLink final : public btTypedConstraint {
public:
    IslandLink(btRigidBody& a, btRigidBody& b) : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b) {}
    // With zero rows the solver has nothing to solve for this link, which is why getInfo2 can stay
    // empty.
    void getInfo1(btConstraintInfo1* info) override {
        info->m_numConstraintRows = 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2*) override {}
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};
}  // namespace

std::unique_ptr<btTypedConstraint> OneWaySolver::MakeIslandLink(btRigidBody& a, btRigidBody& b) {
    return std::make_unique<IslandLink>(a, b);
}

void OneWaySolver::Add(btRigidBody& standIn, const btRigidBody& connected) {
    pairs_.emplace_back(&standIn, &connected);
}

void OneWaySolver::Remove(const btRigidBody& standIn) {
    std::erase_if(pairs_, [&](const auto& p) { return p.first == &standIn; });
}

void OneWaySolver::PlaceStandIns() {
    for (auto& [standIn, connected] : pairs_) {
        // A rigid body's world transform in Bullet is its centre-of-mass transform, so this pose
        // is not that of the scene object's origin.
        standIn->setWorldTransform(connected->getCenterOfMassTransform());
        standIn->setInterpolationWorldTransform(connected->getCenterOfMassTransform());
        standIn->setLinearVelocity(connected->getLinearVelocity());
        standIn->setAngularVelocity(connected->getAngularVelocity());
    }
}

void OneWaySolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
    // The base call goes first because it can add solver bodies for the joints' bodies, and the
    // index below must include them.
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    // Cleared even when there are no pairs, so indices from an earlier group are never applied to
    // this pool.
    solving_.clear();
    if (pairs_.empty()) return;
    std::unordered_map<const btRigidBody*, int> index;
    // Entries without an original body, such as the one Bullet shares among static objects, cannot
    // match a pair.
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i)
        if (const btRigidBody* b = m_tmpSolverBodyPool[i].m_originalBody) index.emplace(b, i);
    for (const auto& [standIn, connected] : pairs_) {
        const auto s = index.find(standIn);
        const auto c = index.find(connected);
        // A connected body outside this group is kinematic or asleep: its velocity does not change here.
        if (s != index.end() && c != index.end()) solving_.emplace_back(s->second, c->second);
    }
}

btScalar OneWaySolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                            btPersistentManifold** manifolds, int numManifolds,
                                            btTypedConstraint** constraints, int numConstraints,
                                            const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    // Impulses on a stand-in change nothing (it has no mass), so its change of velocity is set here.
    for (const auto& [s, c] : solving_) {
        btSolverBody& standIn = m_tmpSolverBodyPool[s];
        const btSolverBody& connected = m_tmpSolverBodyPool[c];
        standIn.m_deltaLinearVelocity = connected.m_linearVelocity + connected.m_externalForceImpulse +
                                        connected.m_deltaLinearVelocity - standIn.m_linearVelocity;
        standIn.m_deltaAngularVelocity = connected.m_angularVelocity + connected.m_externalTorqueImpulse +
                                         connected.m_deltaAngularVelocity - standIn.m_angularVelocity;
    }
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

}  // namespace Engine
