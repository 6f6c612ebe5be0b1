// Benchmark scene built straight on Bullet: a ground and hinged ropes, each holding a 1 kg body.
// It is the reference the engine's physics layer is compared against.
#pragma once

#include "RopeScene.h"

#include "SolverSettings.h"

#include <memory>
#include <vector>

#include "engine/Physics/JointProjection.h"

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
    static constexpr int kLinksPerRope = RopeScene::kLinksPerRope;

    BareScene(const SolverSettings& settings, const RopeScene::Layout& layout);
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    void Step();
    // Removes every rope's cut hinge, as a player's stroke across all ropes would.
    void Cut();
    // Largest (pivot distance - rest length) / rest length over all rope links.
    float MaxLinkStretch() const;
    // Contact points between a load and anything, summed over the steps: what a game reads after each step.
    long LoadContacts() const { return loadContacts_; }
    // Centre of every rope body (links, then the load, rope by rope), appended as x, y, z.
    void BodyPositions(std::vector<float>& out) const;
    // Contact points in the world's manifolds now.
    int ContactPoints() const;

private:
    void BuildGround();
    void BuildRope(float x);
    void CountLoadContacts();

    SolverSettings settings_;
    RopeScene::Layout layout_;
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfig_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Engine::JointProjection projection_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Per rope: anchor hinge, the link-to-link hinges, then the load hinge.
    std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
    std::vector<bool> cut_;  // per hinge: removed from the world
    btCollisionShape* linkShape_ = nullptr;
    btCollisionShape* loadShape_ = nullptr;
    long loadContacts_ = 0;
};

}  // namespace Bench
