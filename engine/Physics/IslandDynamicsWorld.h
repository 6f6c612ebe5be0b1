// A Bullet dynamics world whose island pass finds each island's joints by a search over their sorted island
// ids instead of a scan of every joint per island, which made the step quadratic in the number of ropes.
#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace Engine {

class IslandDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    IslandDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                        btCollisionConfiguration* config);

    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // Hands Bullet's solver the same groups in the same order as Bullet's own island callback does.
    class Batcher final : public btSimulationIslandManager::IslandCallback {
    public:
        void Setup(btConstraintSolver* solver, btContactSolverInfo* info, btIDebugDraw* drawer, btDispatcher* dispatcher,
                   btTypedConstraint** sorted, const int* islandIds, int count);
        void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                           int islandId) override;
        void Flush();

    private:
        btConstraintSolver* solver_ = nullptr;
        btContactSolverInfo* info_ = nullptr;
        btIDebugDraw* drawer_ = nullptr;
        btDispatcher* dispatcher_ = nullptr;
        btTypedConstraint** sorted_ = nullptr;
        const int* islandIds_ = nullptr;
        int count_ = 0;
        btAlignedObjectArray<btCollisionObject*> bodies_;
        btAlignedObjectArray<btPersistentManifold*> manifolds_;
        btAlignedObjectArray<btTypedConstraint*> constraints_;
    };

    Batcher batcher_;
    std::vector<int> islandIds_;  // of m_sortedConstraints, taken once per step
};

}  // namespace Engine
