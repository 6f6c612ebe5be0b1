/*
 * Measures timed pulls through the spin they leave on a body. Gravity and angular drag are off and
 * only rotation about z is free, so the spin grows during a pull and keeps its value during a
 * pause. One test samples it at rising times, across two pulls, and then checks that Cut ends the
 * cycle.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Rope/Puller.h"
#include "tests/game/Support/DesignerFields.h"

namespace {

using Engine::RigidBody;
using Tessera::App::Game::Rope::Puller;

// A box free to turn only about the play plane's normal, pulled with a constant unit torque for 2 s after
// each 1 s pause.
class PullerTest : public ::testing::Test {
protected:
    PullerTest() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Weight");
        o->AddComponent<Engine::BoxCollider>();
        body = o->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        body->SetConstraints(Engine::RigidbodyConstraints::FreezePosition | Engine::RigidbodyConstraints::FreezeRotationX |
                             Engine::RigidbodyConstraints::FreezeRotationY);
        puller = o->AddComponent<Puller>();
        // A flat curve at 1 with a maximum power of 1 gives a constant torque, so equal pull times
        // add equal spin.
        GameTest::SetField(puller, "_PowerCurve", {{0, 1}, {2, 1}});
        GameTest::SetField(puller, "_MaxPower", 1.0);
    }
    float SpinAt(double seconds) {
        // Takes a time on the game clock, not a length, so calls must go forward: SpinAt(2.0)
        // after SpinAt(0.9) steps about 1.1 s.
        harness.StepSeconds(seconds - Engine::Time::Now());
        return body->AngularVelocity().z;
    }
    Engine::Testing::Harness harness;
    RigidBody* body = nullptr;
    Puller* puller = nullptr;
};

TEST_F(PullerTest, PullsForPowerSecAfterEachIntervalAndStopsWhenItsRopeIsLoosened) {
    EXPECT_FLOAT_EQ(SpinAt(0.9), 0.0f) << "the first pull waits a whole interval from the start";
    const float during = SpinAt(2.0);
    EXPECT_GT(during, 0.0f);
    const float ended = SpinAt(3.1);
    EXPECT_GT(ended, during);
    EXPECT_NEAR(SpinAt(3.9), ended, 1e-4f) << "a pause of one interval";
    const float second = SpinAt(6.1);
    // Pulls run from 1 to 3 s and from 4 to 6 s. With no drag to eat the first one's spin, the
    // second brings the total to twice as much.
    EXPECT_NEAR(second, 2 * ended, 0.05f * ended) << "the second pull is as strong as the first";
    // Cut falls in the pause before the pull due at 7 s. Unchanged spin at 9 s shows that this
    // pull never came.
    puller->Cut();
    EXPECT_NEAR(SpinAt(9.0), second, 1e-4f);
}

}  // namespace
