// The baseline's rope scene built through the runtime's components and stepped by its frame loop.
#pragma once

#include "RopeScene.h"

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class HingeJoint;
class RigidBody;
namespace Testing {
class Harness;
}
}  // namespace Engine

namespace Bench {

class RuntimeScene {
public:
    static constexpr int kLinksPerRope = RopeScene::kLinksPerRope;

    explicit RuntimeScene(const RopeScene::Layout& layout = {});
    ~RuntimeScene();
    RuntimeScene(const RuntimeScene&) = delete;
    RuntimeScene& operator=(const RuntimeScene&) = delete;

    // One frame of 0.02 s: exactly one physics step with its sync and event phases.
    void Step();
    // Destroys every rope's cut hinge component.
    void Cut();
    // Largest (hinge distance - rest length) / rest length over all rope links.
    float MaxLinkStretch() const;
    // Collision enter and stay events the loads received, each counted by its contact points.
    long LoadContacts() const { return *loadContacts_; }
    // Centre of mass of every rope body (links, then the load, rope by rope), appended as x, y, z.
    void BodyPositions(std::vector<float>& out) const;
    // Contact points in the Bullet world's manifolds now.
    int ContactPoints() const;
    // The merged physics settings the runtime runs with (content/settings/physics.json).
    const nlohmann::json& PhysicsSettings() const;

private:
    void BuildRope(float x, float inertiaScale);

    RopeScene::Layout layout_;
    std::unique_ptr<Engine::Testing::Harness> harness_;
    // Per rope: each link's hinge, then the load's; null once cut.
    std::vector<Engine::HingeJoint*> hinges_;
    std::vector<Engine::RigidBody*> bodies_;  // per rope: links, then the load
    std::shared_ptr<long> loadContacts_ = std::make_shared<long>(0);
};

}  // namespace Bench
