// Small scene builders and an event recorder shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Behaviour.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Testing/Harness.h"

namespace PhysicsTest {

// Records every physics callback of its object as "Kind:OtherObjectName", with the last contacts seen.
class ContactLog : public Engine::Behaviour {
public:
    void OnCollisionEnter(const Engine::Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Engine::Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Engine::Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Engine::Collider& c) override { events.push_back("TriggerEnter:" + c.Object()->Name()); }
    void OnTriggerStay(Engine::Collider& c) override { events.push_back("TriggerStay:" + c.Object()->Name()); }
    void OnTriggerExit(Engine::Collider& c) override { events.push_back("TriggerExit:" + c.Object()->Name()); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(kind + ":", 0) == 0;
        return n;
    }

    std::vector<std::string> events;
    Engine::Collision last;

private:
    void Note(const char* kind, const Engine::Collision& c) {
        events.push_back(std::string(kind) + ":" + (c.collider ? c.collider->Object()->Name() : "?"));
        if (c.contactCount > 0) last = c;
    }
};

// Each axis within `tolerance`; `what` names the value in a failure message.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-5f,
                       const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

// One physics step per frame, so frame counts are step counts.
inline Engine::Testing::HarnessOptions OneStepPerFrame() {
    Engine::Testing::HarnessOptions o;
    o.frameTime = 0.02;
    return o;
}

inline Engine::SceneObject* Box(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                                float mass = 0) {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<Engine::BoxCollider>()->SetSize(size);
    if (mass > 0) o->AddComponent<Engine::RigidBody>()->SetMass(mass);
    return o;
}

inline Engine::SceneObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }

}  // namespace PhysicsTest
