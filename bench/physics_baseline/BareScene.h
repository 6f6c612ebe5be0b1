// Benchmark scene built straight on Bullet: a ground and 16 hinged ropes, each holding a 1 kg body.
// It is the reference the engine's physics layer is compared against.
#pragma once

#include "RopeScene.h"

#include "SolverSettings.h"

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btHingeConstraint;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace Bench {

class BareScene {
public:
    static constexpr int kRopeCount = RopeScene::kRopeCount;
    static constexpr int kLinksPerRope = RopeScene::kLinksPerRope;

    explicit BareScene(const SolverSettings& settings);
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    void Step();
    // Largest (pivot distance - rest length) / rest length over all rope links.
    float MaxLinkStretch() const;

private:
    void BuildGround();
    void BuildRope(float x);

    SolverSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfig_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Per rope: anchor hinge, the link-to-link hinges, then the load hinge.
    std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
    btCollisionShape* linkShape_ = nullptr;
    btCollisionShape* loadShape_ = nullptr;
};

}  // namespace Bench
