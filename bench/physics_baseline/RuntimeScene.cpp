// Builds the rope scene from scene objects and components, as the game's rope templates would.
#include "RuntimeScene.h"
#include "RopeScene.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/PhysicsStreams.h"
#include "engine/Physics/PhysicsWorldBullet.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Observable.h"
#include "engine/Testing/Harness.h"

namespace Bench {

namespace {
using namespace RopeScene;

// Builds the ground and hinged ropes from engine scene objects inside a test harness and takes the
// same measurements as the bare Bullet scene. The constructor needs the harness first, then
// creates ground and ropes, and finally has the physics world take in the pending bodies and
// joints. Stepping goes through the harness, while collision events on the loads add to a shared
// counter. hinges_ and bodies_ hold borrowed pointers in rope order; Cut nulls the slot of a
// destroyed hinge, and later reads test for that.
Engine::Vector3 HingePosition(const Engine::HingeJoint& j) {
    const Engine::Vector3 own = j.GetTransform().TransformPoint(j.Anchor());
    const Engine::RigidBody* other = j.ConnectedBody();
    // Without a connected body the connected anchor is used as a world point, which is the case
    // for each rope's top hinge.
    const Engine::Vector3 connected = other ? other->GetTransform().TransformPoint(j.ConnectedAnchor()) : j.ConnectedAnchor();
    return (own + connected) * 0.5f;
}
}  // namespace

RuntimeScene::RuntimeScene(const Layout& layout) : layout_(layout) {
    Engine::Testing::HarnessOptions options;
    options.frameTime = 0.02;
    harness_ = std::make_unique<Engine::Testing::Harness>(options);
    // The scale comes from the runtime's physics settings, not from SolverSettings, and is 1 when
    // the key is absent.
    const float inertiaScale = harness_->GetRuntime().GetSettings().GetFloat("physics", "linkInertiaScale", 1.0f);

    auto* ground = Engine::SceneObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    // Full sizes here, where the bare scene passes half extents: 16 ropes give 28 by 1 by 4, with
    // the top at y = 0.
    ground->AddComponent<Engine::BoxCollider>()->SetSize({2 * GroundHalfWidth(layout_.ropes), 1, 4});

    const float firstX = FirstRopeX(layout_.ropes);
    for (int rope = 0; rope < layout_.ropes; ++rope) BuildRope(firstX + kRopeSpacing * static_cast<float>(rope), inertiaScale);
    // The bare world is built before it is timed; so is this one (the first step would otherwise add every body).
    Engine::PhysicsWorldBullet& world = Engine::PhysicsWorldBullet::Of(harness_->GetRuntime());
    world.Flush();
    // Joints follow the bodies, since a Bullet constraint refers to the bodies it links.
    world.BuildPendingJoints();
}

// Defined here because the header only forward-declares Harness, and unique_ptr needs the complete
// type to delete it.
RuntimeScene::~RuntimeScene() = default;

void RuntimeScene::BuildRope(float x, float inertiaScale) {
    auto* root = Engine::SceneObject::Create("Rope");
    const Engine::Quaternion turn = Engine::Math::Euler({0, 0, layout_.releaseDegrees});
    const Engine::Vector3 anchor(x, kAnchorY, 0);
    Engine::RigidBody* above = nullptr;
    for (int i = 0; i <= kLinksPerRope; ++i) {
        const bool isLoad = i == kLinksPerRope;
        auto* o = Engine::SceneObject::Create(isLoad ? "Load" : "Link" + std::to_string(i), root);
        // Distance from the body's centre to its top pivot, used for both the placement and the
        // hinge anchor.
        const float half = isLoad ? kLoadHalfExtent : 0.5f * kLinkLength;
        // Link 2 sits 0.5 + 0.125 = 0.625 below the anchor and the load 1.25 + 0.15 = 1.40,
        // matching the bare scene.
        o->GetTransform().SetPosition(anchor + turn * Engine::Vector3(0, -kLinkLength * static_cast<float>(i) - half, 0));
        o->GetTransform().SetRotation(turn);
        if (isLoad) {
            o->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(2 * kLoadHalfExtent));
            // The handlers share ownership of the counter, so an event raised while the harness is
            // torn down still has a valid target, although loadContacts_ is destroyed before
            // harness_.
            std::shared_ptr<long> count = loadContacts_;
            auto note = [count](const Engine::Collision& c) { *count += c.contactCount; };
            // Enter alone would count only the start of a contact; stay adds the steps during
            // which it lasts.
            Engine::OnCollisionEnterAsObservable(o).Subscribe(note).AddTo(o);
            Engine::OnCollisionStayAsObservable(o).Subscribe(note).AddTo(o);
        } else {
            auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
            capsule->SetRadius(kLinkRadius);
            // Takes the whole link length, where btCapsuleShape in the bare scene gets the length
            // without the caps.
            capsule->SetHeight(kLinkLength);
        }
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetMass(isLoad ? kLoadMass : kLinkMass);
        body->SetNeverSleep(true);
        body->SetAngularDrag(kAngularDrag);
        // Only links are scaled; the load keeps its own inertia, as in the bare scene.
        if (!isLoad) body->SetInertiaScale(inertiaScale);
        auto* hinge = o->AddComponent<Engine::HingeJoint>();
        hinge->SetAnchor({0, half, 0});
        hinge->SetAxis({0, 0, 1});
        // Null for the first link, which leaves that hinge attached to the world.
        hinge->SetConnectedBody(above);
        // Pushed once per body, so link i of a rope is at rope * 6 + i and the load is at offset 5
        // in both vectors.
        hinges_.push_back(hinge);
        bodies_.push_back(body);
        above = body;
    }
}

void RuntimeScene::Step() { harness_->Step(1); }

void RuntimeScene::Cut() {
    constexpr int hingesPerRope = kLinksPerRope + 1;
    for (int rope = 0; rope < layout_.ropes; ++rope) {
        // A reference to the slot itself, so that clearing it below changes the vector.
        Engine::HingeJoint*& hinge = hinges_[static_cast<std::size_t>(rope * hingesPerRope + kCutHinge)];
        if (!hinge) continue;
        Engine::DestroyNow(hinge);
        // The component is gone after DestroyNow; null keeps a second Cut and MaxLinkStretch from
        // touching it.
        hinge = nullptr;
    }
}

void RuntimeScene::BodyPositions(std::vector<float>& out) const {
    // No entry is skipped here, because the ground is never put in bodies_.
    for (const Engine::RigidBody* b : bodies_) {
        const Engine::Vector3 p = b->WorldCenterOfMass();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
}

int RuntimeScene::ContactPoints() const {
    btDispatcher& d = *Engine::PhysicsWorldBullet::Of(harness_->GetRuntime()).Dynamics().getDispatcher();
    int n = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) n += d.getManifoldByIndexInternal(i)->getNumContacts();
    return n;
}

float RuntimeScene::MaxLinkStretch() const {
    constexpr int hingesPerRope = kLinksPerRope + 1;
    float worst = 0.0f;
    for (int rope = 0; rope < layout_.ropes; ++rope)
        for (int link = 0; link < kLinksPerRope; ++link) {
            const std::size_t top = static_cast<std::size_t>(rope * hingesPerRope + link);
            // Link 4 uses the load hinge as its lower end, so top + 1 stays within the same rope.
            if (!hinges_[top] || !hinges_[top + 1]) continue;
            const float length = glm::distance(HingePosition(*hinges_[top]), HingePosition(*hinges_[top + 1]));
            // A shortened link gives a negative value, which max drops in favour of the initial 0.
            worst = std::max(worst, (length - kLinkLength) / kLinkLength);
        }
    return worst;
}

// The reference leads into settings reached through the harness, so do not keep it beyond this
// scene's lifetime.
const nlohmann::json& RuntimeScene::PhysicsSettings() const { return harness_->GetRuntime().GetSettings().File("physics"); }

}  // namespace Bench
