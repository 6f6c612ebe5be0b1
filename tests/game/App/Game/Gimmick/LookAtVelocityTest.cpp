// A body that faces where it flies, until it sticks somewhere.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "GimmickFixture.h"
#include "engine/React/Subject.h"
#include "game/App/Game/Gimmick/IRigidbodyStop.h"
#include "game/App/Game/Gimmick/LookAtVelocity.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::LookAtVelocity;

namespace {

// Stands in for a sticker: reports a stop whenever the test says so.
class FakeStop : public Engine::Behaviour, public Tessera::App::Game::Gimmick::IRigidbodyStop {
public:
    // A stop reaches subscribers as soon as the test pushes a collider, or null, into the subject.
    Engine::Observable<Engine::Collider*> OnObservable() override { return stops.AsObservable(); }
    Engine::Subject<Engine::Collider*> stops;
};

class LookAtVelocityTest : public GimmickTestBase {
protected:
    // An arrow thrown up and to the right, under gravity.
    void Throw(bool withStopper) {
        arrow = Engine::SceneObject::Create("Arrow");
        body = arrow->AddComponent<Engine::RigidBody>();
        arrow->AddComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.4f});
        // Added before LookAtVelocity, so the stopper is already on the object when that component
        // arrives. Without a stopper the pointer stays null.
        if (withStopper) stop = arrow->AddComponent<FakeStop>();
        GameTest::SetRef(arrow->AddComponent<LookAtVelocity>(), "_Rigid", body);
        body->SetVelocity({4, 4, 0});
    }
    float HeadingError() const {
        // The length of the difference between two unit vectors: 0 when aligned, 2 when opposite,
        // and 0.1 at about 6 degrees. The body must be moving, since a zero velocity cannot be
        // normalized.
        const Engine::Vector3 v = glm::normalize(body->Velocity());
        return glm::length(arrow->GetTransform().Forward() - v);
    }
    Engine::SceneObject* arrow = nullptr;
    Engine::RigidBody* body = nullptr;
    FakeStop* stop = nullptr;
};

TEST_F(LookAtVelocityTest, FacesItsFlightAsItCurvesDown) {
    Throw(false);
    harness.Step(5);
    EXPECT_LT(HeadingError(), 0.1f);
    harness.Step(40);
    // Makes sure the arc is past its top, so the second heading check covers the downward half and
    // not more of the climb.
    ASSERT_LT(body->Velocity().y, 0) << "falling by now";
    EXPECT_LT(HeadingError(), 0.1f);
}

TEST_F(LookAtVelocityTest, KeepsTheHeadingItHadWhenItStuck) {
    Throw(true);
    harness.Step(5);
    stop->stops.OnNext(nullptr);
    // Read after the stop, so this is the heading that has to be kept.
    const Engine::Quaternion stuck = arrow->GetTransform().Rotation();
    // Flight now points back to the left, far from the kept heading, so a body still following its
    // velocity would turn visibly. Clearing the spin keeps leftover rotation from turning it
    // instead.
    body->SetVelocity({-3, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
    harness.Step(5);
    EXPECT_LT(Engine::Math::Angle(arrow->GetTransform().Rotation(), stuck), 0.5f);
}

}  // namespace
