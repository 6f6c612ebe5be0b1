/*
 * Solves the constraints of one step island by island. The joints are sorted by island id, with a
 * parallel array of those ids, and the batcher is pointed at both. Bullet's island manager then
 * calls the batcher once per island to solve, which picks out that island's joints by binary
 * search and either solves them at once or gathers several small islands into one solver call.
 */
#include "engine/Physics/IslandDynamicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine {

namespace {
// A joint belongs to the island of its first body, or of its second when the first is static.
int IslandOf(const btTypedConstraint* c) {
    // Static bodies carry a negative tag, so a joint between two of them keeps a negative id and
    // sorts ahead of all real islands.
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* l, const btTypedConstraint* r) const { return IslandOf(l) < IslandOf(r); }
};
}  // namespace

IslandDynamicsWorld::IslandDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                                         btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

void IslandDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // Bullet's own sort on the same predicate, so every group sees its joints in the order Bullet gives them.
    const int n = m_constraints.size();
    m_sortedConstraints.resize(n);
    for (int i = 0; i < n; ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    // Entry i must stay the island id of sorted joint i, because a position found in one array is
    // used as an index into the other.
    islandIds_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) islandIds_[static_cast<std::size_t>(i)] = IslandOf(m_sortedConstraints[i]);

    // The batcher borrows both arrays, so neither may be resized or reordered until Flush has
    // returned.
    batcher_.Setup(m_constraintSolver, &solverInfo, getDebugDrawer(), getDispatcher(), n ? &m_sortedConstraints[0] : nullptr,
                   islandIds_.data(), n);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batcher_);
    // Islands still waiting below the batch size would go unsolved this step without this last
    // call.
    batcher_.Flush();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void IslandDynamicsWorld::Batcher::Setup(btConstraintSolver* solver, btContactSolverInfo* info, btIDebugDraw* drawer,
                                         btDispatcher* dispatcher, btTypedConstraint** sorted, const int* islandIds, int count) {
    solver_ = solver;
    info_ = info;
    drawer_ = drawer;
    dispatcher_ = dispatcher;
    sorted_ = sorted;
    islandIds_ = islandIds;
    count_ = count;
    bodies_.resize(0);
    manifolds_.resize(0);
    constraints_.resize(0);
}

void IslandDynamicsWorld::Batcher::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                                 int numManifolds, int islandId) {
    if (islandId < 0) {
        // Islands not split: everything is one group.
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, *info_, drawer_, dispatcher_);
        return;
    }
    // With sorted ids 2, 2, 5, island 2 gets the range 0 to 2 and so two joints, while island 3
    // gets an empty range and a null start.
    const int* first = std::lower_bound(islandIds_, islandIds_ + count_, islandId);
    const int* last = std::upper_bound(first, islandIds_ + count_, islandId);
    btTypedConstraint** start = first == last ? nullptr : sorted_ + (first - islandIds_);
    const int own = static_cast<int>(last - first);
    // A batch size of 1 or less turns gathering off.
    if (info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, start, own, *info_, drawer_, dispatcher_);
        return;
    }
    // The pointers are copied because the batch outlives this call and may span several islands.
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < own; ++i) constraints_.push_back(start[i]);
    if (constraints_.size() + manifolds_.size() > info_->m_minimumSolverBatchSize) Flush();
}

void IslandDynamicsWorld::Batcher::Flush() {
    solver_->solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(), manifolds_.size() ? &manifolds_[0] : nullptr,
                        manifolds_.size(), constraints_.size() ? &constraints_[0] : nullptr, constraints_.size(), *info_,
                        drawer_, dispatcher_);
    // Emptied so that no island is solved twice; the arrays keep their storage for the next batch.
    bodies_.resize(0);
    manifolds_.resize(0);
    constraints_.resize(0);
}

}  // namespace Engine
