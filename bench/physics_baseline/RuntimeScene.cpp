// Builds the rope scene from scene objects and components, as the game's rope templates would.
#include "RuntimeScene.h"
#include "RopeScene.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Testing/Harness.h"

namespace Bench {

namespace {
using namespace RopeScene;

Engine::Vector3 HingePosition(const Engine::HingeJoint& j) {
    const Engine::Vector3 own = j.GetTransform().TransformPoint(j.Anchor());
    const Engine::RigidBody* other = j.ConnectedBody();
    const Engine::Vector3 connected = other ? other->GetTransform().TransformPoint(j.ConnectedAnchor()) : j.ConnectedAnchor();
    return (own + connected) * 0.5f;
}
}  // namespace

RuntimeScene::RuntimeScene() {
    Engine::Testing::HarnessOptions options;
    options.frameTime = 0.02;
    harness_ = std::make_unique<Engine::Testing::Harness>(options);
    const float inertiaScale = harness_->GetRuntime().GetSettings().GetFloat("physics", "linkInertiaScale", 1.0f);

    const float halfWidth = 0.5f * kRopeSpacing * kRopeCount + 2.0f;
    auto* ground = Engine::SceneObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({2 * halfWidth, 1, 4});

    const float firstX = -0.5f * kRopeSpacing * static_cast<float>(kRopeCount - 1);
    for (int rope = 0; rope < kRopeCount; ++rope) BuildRope(firstX + kRopeSpacing * static_cast<float>(rope), inertiaScale);
}

RuntimeScene::~RuntimeScene() = default;

void RuntimeScene::BuildRope(float x, float inertiaScale) {
    auto* root = Engine::SceneObject::Create("Rope");
    Engine::RigidBody* above = nullptr;
    for (int i = 0; i <= kLinksPerRope; ++i) {
        const bool isLoad = i == kLinksPerRope;
        auto* o = Engine::SceneObject::Create(isLoad ? "Load" : "Link" + std::to_string(i), root);
        const float half = isLoad ? kLoadHalfExtent : 0.5f * kLinkLength;
        o->GetTransform().SetPosition({x, kAnchorY - kLinkLength * static_cast<float>(i) - half, 0});
        if (isLoad) {
            o->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(2 * kLoadHalfExtent));
        } else {
            auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
            capsule->SetRadius(kLinkRadius);
            capsule->SetHeight(kLinkLength);
        }
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetMass(isLoad ? kLoadMass : kLinkMass);
        body->SetNeverSleep(true);
        if (!isLoad) body->SetInertiaScale(inertiaScale);
        auto* hinge = o->AddComponent<Engine::HingeJoint>();
        hinge->SetAnchor({0, half, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetConnectedBody(above);
        hinges_.push_back(hinge);
        above = body;
    }
}

void RuntimeScene::Step() { harness_->Step(1); }

float RuntimeScene::MaxLinkStretch() const {
    constexpr int hingesPerRope = kLinksPerRope + 1;
    float worst = 0.0f;
    for (int rope = 0; rope < kRopeCount; ++rope)
        for (int link = 0; link < kLinksPerRope; ++link) {
            const std::size_t top = static_cast<std::size_t>(rope * hingesPerRope + link);
            const float length = glm::distance(HingePosition(*hinges_[top]), HingePosition(*hinges_[top + 1]));
            worst = std::max(worst, (length - kLinkLength) / kLinkLength);
        }
    return worst;
}

const nlohmann::json& RuntimeScene::PhysicsSettings() const { return harness_->GetRuntime().GetSettings().File("physics"); }

}  // namespace Bench
