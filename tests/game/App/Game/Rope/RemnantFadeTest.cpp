/*
 * Times how the part cut off a rope waits, fades out and is switched off, while the rope above it
 * stays opaque and active. Each test steps frame by frame, notes when the remnant's alpha first
 * drops below 1 or its object goes inactive, and compares that with the cut time in the trace. The
 * table covers a loose remnant, one on a body, and one whose body sets its own timing. The last
 * test cuts a remnant again to show that each piece runs on its own clock.
 */
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "engine/Core/Time.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

namespace RopeTest {
namespace {

struct FadeCase {
    const char* name;
    bool held;      // the rope holds a body, from which the remnant then hangs
    bool connects;  // that body sets its own fade timing
    // Expected wait and fade length in seconds. When connects is set, they are also the values
    // handed to the body; otherwise they must match the rope's own timing.
    double delay;
    double duration;
};

class RemnantFade : public RopeFixture, public ::testing::WithParamInterface<FadeCase> {
protected:
    static float Alpha(Rope* rope) { return rope->GetComponent<Engine::MeshRenderer>()->GetMaterial()->Alpha(); }
};

TEST_P(RemnantFade, ARemnantWaitsThenFadesOutAndIsSwitchedOffWhileTheRopeStays) {
    const FadeCase& c = GetParam();
    SceneObject* body = nullptr;
    if (c.held) {
        body = Body("Bucket", {0, 1.0f, 0});
        // A kinematic body stays where it is after the cut, so the remnant keeps hanging from it
        // while it is timed.
        body->GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
        if (c.connects) {
            auto* connect = body->AddComponent<ConnectProbe>();
            connect->delay = static_cast<float>(c.delay);
            connect->duration = static_cast<float>(c.duration);
        }
    }
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 5, body);
    harness->Step(10);
    CutAcross(Middle(rope, 2));
    // The trace holds the time of the cut itself, which may be earlier than the moment CutAcross
    // returns.
    const double cutAt = harness->TraceOf("cut").at(0)["time"].get<double>();
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    Rope* remnant = remnants[0];

    // -1 means not seen yet. If a fade never comes, the loop gives up half a second after it was
    // due and the -1 fails the comparison below.
    double fadeFrom = -1, goneAt = -1;
    while (Engine::Time::Now() < cutAt + c.delay + c.duration + 0.5 && goneAt < 0) {
        harness->Step();
        if (fadeFrom < 0 && Alpha(remnant) < 1) fadeFrom = Engine::Time::Now();
        if (!remnant->Object()->ActiveSelf()) goneAt = Engine::Time::Now();
    }
    // Tolerance of two and a half frames, about 0.042 s, since changes are noticed only at frame
    // ends.
    const double frame = 2.5 / 60;
    EXPECT_NEAR(fadeFrom - cutAt, c.delay, frame);
    EXPECT_NEAR(goneAt - cutAt, c.delay + c.duration, frame);
    // Holds only if the two ropes do not share one material.
    EXPECT_FLOAT_EQ(Alpha(rope), 1.0f) << "the rope that stays does not fade with its remnant";
    EXPECT_TRUE(rope->Object()->ActiveSelf());
}

// The bucket row has no wait and a 0.2 s fade, far enough from the usual 1 s and 1 s to show that
// the body's values are used.
INSTANTIATE_TEST_SUITE_P(Remnants, RemnantFade,
                         ::testing::Values(FadeCase{"Loose", false, false, 1.0, 1.0}, FadeCase{"OnABody", true, false, 1.0, 1.0},
                                           FadeCase{"OnABucket", true, true, 0.0, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A remnant hanging from a held body is a rope of its own: cut again, its lower part becomes a remnant of
// its own that waits and fades by the same rule, while the first remnant keeps to its own timing.
TEST_F(RopeFixture, ARemnantCutAgainSplitsAndItsOwnRemnantFadesByTheSameRule) {
    SceneObject* body = Body("Bucket", {0, 1.0f, 0});
    body->GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 5, body);
    harness->Step(10);
    CutAcross(Middle(rope, 1));
    ASSERT_EQ(Remnants().size(), 1u);
    Rope* remnant = Remnants()[0];
    const double firstCut = harness->TraceOf("cut").at(0)["time"].get<double>();
    // Still within the first remnant's 1 s wait, so it is cut again before it begins to fade.
    harness->StepSeconds(0.4);
    // Cutting five links at index 1 leaves one above and four in the remnant. The next cut, at
    // index 2 of those four, leaves two and two.
    ASSERT_EQ(remnant->Links().size(), 4u);

    CutAcross(Middle(remnant, 2));
    const auto cuts = harness->TraceOf("cut");
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[1]["rope"], remnant->Object()->Name());
    EXPECT_EQ(cuts[1]["link"], 2);
    EXPECT_EQ(remnant->Links().size(), 2u);
    std::vector<Rope*> now = Remnants();
    ASSERT_EQ(now.size(), 2u);
    // Remnants() is not relied on for order, so the new piece is the one that is not the first
    // remnant.
    Rope* second = now[0] == remnant ? now[1] : now[0];
    EXPECT_EQ(second->Links().size(), 2u);
    const double secondCut = cuts[1]["time"].get<double>();

    double firstGone = -1, secondFades = -1;
    // Runs on past both events, because the second remnant must also have gone by the end, about 2
    // s after its own cut.
    while (Engine::Time::Now() < secondCut + 2.5) {
        harness->Step();
        if (firstGone < 0 && !remnant->Object()->ActiveSelf()) firstGone = Engine::Time::Now();
        if (secondFades < 0 && second->GetComponent<Engine::MeshRenderer>()->GetMaterial()->Alpha() < 1) secondFades = Engine::Time::Now();
    }
    const double frame = 2.5 / 60;
    // 1 s of waiting and 1 s of fading, counted from the first cut. Had the second cut restarted
    // the clock, this would come out more than 0.4 s late.
    EXPECT_NEAR(firstGone - firstCut, 2.0, frame);
    EXPECT_NEAR(secondFades - secondCut, 1.0, frame);
    EXPECT_FALSE(second->Object()->ActiveSelf());
    EXPECT_TRUE(rope->Object()->ActiveSelf());
}

}  // namespace
}  // namespace RopeTest
