// The island pass that finds each island's joints by search must hand Bullet's solver the very groups
// Bullet's own pass does: the same scenes stepped in both worlds end bit for bit alike.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/Physics/IslandDynamicsWorld.h"

namespace {

struct Layout {
    const char* name;
    int chains = 0;          // hinged chains of four links
    bool staticFirst = true;  // the top hinge names the world's fixed body first, not the link
    int looseBoxes = 0;      // islands with contacts and no joints
    bool sleeping = false;   // bodies may fall asleep once they rest
    bool splitIslands = true;
    int batchSize = 128;     // btContactSolverInfo::m_minimumSolverBatchSize
    bool cutMidway = false;  // every chain loses its second hinge halfway through
};

// One world of either kind with everything it needs, built in the same order.
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btCapsuleShape linkShape{0.05f, 0.2f};
    btBoxShape boxShape{btVector3(0.2f, 0.2f, 0.2f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<bool> removed;

    Scene(const Layout& l, bool islandSearch) {
        world = islandSearch ? std::make_unique<Engine::IslandDynamicsWorld>(&dispatcher, &broadphase, &solver, &config)
                             : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(0, -9.81f, 0));
        world->getSimulationIslandManager()->setSplitIslands(l.splitIslands);
        world->getSolverInfo().m_minimumSolverBatchSize = l.batchSize;
        Add(0, groundShape, btVector3(0, -0.5f, 0), l);
        // Boxes and chains interleaved, so island ids and joint order do not follow each other.
        for (int i = 0; i < std::max(l.chains, l.looseBoxes); ++i) {
            if (i < l.looseBoxes) Add(1, boxShape, btVector3(0.1f * i - 3, 0.5f + 0.45f * (i % 3), 0.3f * (i % 2)), l);
            if (i < l.chains) Chain(static_cast<float>(i) - 2, l);
        }
        removed.assign(joints.size(), false);
    }

    ~Scene() {
        for (std::size_t i = 0; i < joints.size(); ++i)
            if (!removed[i]) world->removeConstraint(joints[i].get());
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }

    btRigidBody* Add(float mass, btCollisionShape& shape, const btVector3& at, const Layout& l) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        if (mass > 0 && !l.sleeping) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void Chain(float x, const Layout& l) {
        const btVector3 axis(0, 0, 1), top(0, 0.15f, 0), bottom(0, -0.15f, 0);
        btRigidBody* above = nullptr;
        for (int k = 0; k < 4; ++k) {
            // Tilted so the chains swing and their ends reach the ground.
            btRigidBody* link = Add(0.1f, linkShape, btVector3(x + 0.15f * k, 1.0f - 0.25f * k, 0), l);
            if (above) joints.emplace_back(new btHingeConstraint(*above, *link, bottom, top, axis, axis));
            else if (l.staticFirst)
                joints.emplace_back(new btHingeConstraint(btTypedConstraint::getFixedBody(), *link,
                                                          btVector3(x, 1.15f, 0), top, axis, axis));
            else joints.emplace_back(new btHingeConstraint(*link, top, axis));
            world->addConstraint(joints.back().get(), true);
            above = link;
        }
    }

    void Cut() {
        for (std::size_t i = 1; i < joints.size(); i += 4) {
            world->removeConstraint(joints[i].get());
            removed[i] = true;
        }
    }
};

class IslandDynamicsWorldTest : public testing::TestWithParam<Layout> {};

TEST_P(IslandDynamicsWorldTest, SolvesLikeBulletsOwnIslandPass) {
    const Layout& l = GetParam();
    Scene stock(l, false), searched(l, true);
    constexpr int steps = 240;
    for (int s = 0; s < steps; ++s) {
        if (l.cutMidway && s == steps / 2) {
            stock.Cut();
            searched.Cut();
        }
        stock.world->stepSimulation(1.0f / 60.0f, 0);
        searched.world->stepSimulation(1.0f / 60.0f, 0);
    }
    bool anyAsleep = false;
    for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
        const btTransform& a = stock.bodies[i]->getWorldTransform();
        const btTransform& b = searched.bodies[i]->getWorldTransform();
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(btTransform))) << "body " << i;
        EXPECT_EQ(stock.bodies[i]->getActivationState(), searched.bodies[i]->getActivationState()) << "body " << i;
        anyAsleep |= i > 0 && stock.bodies[i]->getActivationState() == ISLAND_SLEEPING;
    }
    if (l.sleeping) {
        EXPECT_TRUE(anyAsleep) << "the scene should reach sleep for this case to mean anything";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, IslandDynamicsWorldTest,
    testing::Values(Layout{"ChainsFromFixedBody", 12, true}, Layout{"ChainsNamingLinkFirst", 12, false},
                    Layout{"ChainsAndLooseBoxes", 10, true, 14}, Layout{"OnlyLooseBoxes", 0, true, 20},
                    Layout{"SleepingIslands", 6, true, 10, true}, Layout{"IslandsNotSplit", 8, true, 8, false, false},
                    Layout{"EveryIslandItsOwnGroup", 8, false, 8, false, true, 1},
                    Layout{"CutMidSwing", 12, true, 6, false, true, 128, true},
                    Layout{"CutThenSleep", 8, true, 6, true, true, 16, true}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
