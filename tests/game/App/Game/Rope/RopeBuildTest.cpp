/*
 * Builds ropes in a running scene and checks their structure, their length rule and their motion.
 * A rope makes its links when it first runs, so the tests set its fields between MakeRope and the
 * first step, and ask for Links() only after that step. The early tests read joints and bodies;
 * the middle ones move a link, change the game status or switch the rope off and watch the
 * reaction; the last two measure a link's sway and the swing of a loaded rope over many frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RopeFixture.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/React/Streams.h"

namespace RopeTest {
namespace {

using Engine::HingeJoint;
using Engine::RigidBody;

class RopeBuild : public RopeFixture {};

TEST_F(RopeBuild, LinksHangFromTheRopeBodyEachFromTheOneAboveAndTheLastHoldsThePostObject) {
    SceneObject* body = Body("Hostage", {0, 1.2f, 0});
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 4, body);
    harness->Step();

    const std::vector<RopeChain*> links = rope->Links();
    ASSERT_EQ(links.size(), 4u);
    // Walks down the chain: it starts at the rope's own body and after each turn holds the link
    // just checked, so each hinge is compared with its upper neighbour. After the loop it is the
    // last link, which the held body's joint must connect to.
    RigidBody* above = rope->GetComponent<RigidBody>();
    for (std::size_t i = 0; i < links.size(); ++i) {
        auto* hinge = links[i]->GetComponent<HingeJoint>();
        EXPECT_EQ(hinge->ConnectedBody(), above) << i;
        EXPECT_EQ(hinge->UseLimits(), i > 0) << "only the top link turns freely";
        EXPECT_FLOAT_EQ(links[i]->GetComponent<RigidBody>()->Mass(), 0.1f);
        EXPECT_FLOAT_EQ(links[i]->Distance(), 0.3f);
        EXPECT_EQ(links[i]->GetComponent<Engine::Collider>()->Enabled(), i + 1 < links.size()) << "the last link cannot be cut";
        EXPECT_EQ(links[i]->Object()->Parent(), rope->Object());
        above = links[i]->GetComponent<RigidBody>();
    }
    // The first link sits at the rope's own height, so four links span three gaps of 0.3 and the
    // last one hangs 0.9 lower.
    EXPECT_NEAR(links.back()->GetTransform().Position().y, 3 - 0.9f, 0.05f);
    ASSERT_NE(rope->PostFixedJoint(), nullptr);
    EXPECT_EQ(rope->PostFixedJoint()->Object(), body);
    EXPECT_EQ(rope->PostFixedJoint()->ConnectedBody(), above);
}

// With a single link and a connection body, the link hangs from that body instead of the rope's
// own. The post object gets no joint although it was passed in, and the link's collider stays on,
// unlike the last link of a longer rope.
TEST_F(RopeBuild, OneLinkWithAConnectionBodyHangsFromItAndHoldsNothing) {
    SceneObject* hook = Body("Hook", {1, 3, 0});
    hook->GetComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* body = Body("Hostage", {1, 2.2f, 0});
    Rope* rope = MakeRope("RopeA", {1, 3, 0}, 1, body);
    GameTest::SetRef(rope, "_ConnectionRigid", hook);
    harness->Step();

    ASSERT_EQ(rope->Links().size(), 1u);
    RopeChain* link = rope->Links()[0];
    EXPECT_EQ(link->GetComponent<HingeJoint>()->ConnectedBody(), hook->GetComponent<RigidBody>());
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint>(), nullptr);
    EXPECT_EQ(rope->PostFixedJoint(), nullptr);
    EXPECT_TRUE(link->GetComponent<Engine::Collider>()->Enabled());
}

// The rope's length rule runs in the physics step before the simulation; a watcher subscribed after the
// links started sees each step's result right after it.
TEST_F(RopeBuild, ALinkPulledPastItsDistanceIsPutBackAtItAndACloserOneIsLeftAlone) {
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 3);
    harness->Step(5);
    RopeChain* link = rope->Links()[2];
    auto* rigid = link->GetComponent<RigidBody>();
    Engine::Transform& above = rope->Links()[1]->GetTransform();
    std::vector<float> seen;
    // Records the gap to the link above on each physics step, and AddTo ends the subscription with
    // the rope's object.
    Engine::EveryFixedUpdate()
        .Subscribe([&](long) { seen.push_back(glm::distance(rigid->Position(), above.Position())); })
        .AddTo(rope->Object());

    struct Case {
        Vector3 offset;
        float expected;
    };
    // The first offset is about 0.64 long, over the 0.3 limit, and must come back as 0.3. The
    // second is 0.1 long and must stay so, which shows that the rule is a maximum and not a fixed
    // spacing.
    for (const Case& c : {Case{{0.5f, -0.4f, 0}, 0.3f}, Case{{0.1f, 0, 0}, 0.1f}}) {
        seen.clear();
        rigid->SetPosition(above.Position() + c.offset);
        // A placed link starts without speed, so the first gap seen reflects the length rule and
        // not leftover motion.
        rigid->SetVelocity({0, 0, 0});
        while (seen.empty()) harness->Step();
        // Only the first value counts, since the simulation moves the link again after it.
        EXPECT_NEAR(seen.front(), c.expected, 1e-4f) << c.offset.x;
        harness->Step(20);
    }
}

TEST_F(RopeBuild, LinksStopRecomputingTheirAnchorsOnceTheStageIsLost) {
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 3);
    harness->Step(2);
    // Anchors must be recomputed to begin with, so that the change below can be put down to the
    // status.
    for (RopeChain* link : rope->Links()) ASSERT_TRUE(link->GetComponent<HingeJoint>()->AutoConfigureConnectedAnchor());
    controller->SetStatus(Tessera::App::Manager::GameStatus::GameOver);
    // No step lies between the status change and this check, so the links have to react at once.
    for (RopeChain* link : rope->Links()) EXPECT_FALSE(link->GetComponent<HingeJoint>()->AutoConfigureConnectedAnchor());
}

TEST_F(RopeBuild, ASwitchedOffRopeKeepsItsAnchorsUntilPlayResumes) {
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 3);
    harness->Step(2);
    rope->Object()->SetActive(false);
    for (RopeChain* link : rope->Links()) EXPECT_FALSE(link->GetComponent<HingeJoint>()->AutoConfigureConnectedAnchor());
    // Goes through Top so that Play arrives as a change of status. The rope's object is still
    // inactive here, so the links must hear of it even while switched off.
    controller->SetStatus(Tessera::App::Manager::GameStatus::Top);
    controller->SetStatus(Tessera::App::Manager::GameStatus::Play);
    for (RopeChain* link : rope->Links()) EXPECT_TRUE(link->GetComponent<HingeJoint>()->AutoConfigureConnectedAnchor());
    // Only the first switch-off pauses them.
    rope->Object()->SetActive(true);
    // The second switch-off must leave the anchors on, which separates a one-time pause from one
    // tied to each deactivation.
    rope->Object()->SetActive(false);
    for (RopeChain* link : rope->Links()) EXPECT_TRUE(link->GetComponent<HingeJoint>()->AutoConfigureConnectedAnchor());
}

struct Sway {
    const char* name;
    float min, max;
    bool loosened;
    // For the 0.5 to 1.5 range the middle force is 1. On a mass of 0.1 that accelerates by 10,
    // which gives a speed of 1.0 after 0.1 s.
    float expectedSpeed;  // towards where the link started, after 0.1 s
};

class LinkSway : public RopeFixture, public ::testing::WithParamInterface<Sway> {};

// A lone link without gravity or a hinge, so only its own sway moves it: pushed towards where it stood on its
// first frame with a force drawn from its range, until it is loosened.
TEST_P(LinkSway, ALinkIsPushedBackTowardsItsStartUntilItIsLoosened) {
    const Sway& c = GetParam();
    SceneObject* o = SceneObject::Create("Chain");
    o->GetTransform().SetPosition({0, 2, 0});
    auto* rigid = o->AddComponent<RigidBody>();
    rigid->SetMass(0.1f);
    rigid->SetUseGravity(false);
    rigid->SetDrag(0);
    auto* link = o->AddComponent<RopeChain>();
    GameTest::SetField(link, "WaveRange", {{"Min", c.min}, {"Max", c.max}});
    // The link takes its start position, (0, 2, 0), on this first frame, so it may be moved to x 1
    // only afterwards.
    harness->Step();
    if (c.loosened) link->Cut();
    rigid->SetPosition({1, 2, 0});
    rigid->SetVelocity({0, 0, 0});
    // One step after the move, so that the speed gained is measured from a link already under way.
    harness->Step();

    const double from = harness->GetRuntime().Now();
    const Vector3 v0 = rigid->Velocity();
    harness->StepSeconds(0.1);
    // The stepped time may not be exactly 0.1 s, so the expected speed is scaled by what really
    // passed.
    const float seconds = static_cast<float>(harness->GetRuntime().Now() - from);
    const Vector3 gained = rigid->Velocity() - v0;
    // The start lies towards negative x, hence the minus sign. The force is drawn at random, so a
    // quarter either way is allowed, and the tiny extra term leaves some tolerance when the
    // expected speed is 0.
    EXPECT_NEAR(-gained.x, c.expectedSpeed * seconds / 0.1f, 0.25f * c.expectedSpeed + 1e-6f);
    EXPECT_NEAR(gained.y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkSway,
                         ::testing::Values(Sway{"NoRange", 0, 0, false, 0}, Sway{"Range", 0.5f, 1.5f, false, 1.0f},
                                           Sway{"Loosened", 0.5f, 1.5f, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Swing {
    const char* name;
    int links;
    float waveMin, waveMax;
};

class RopeSwing : public RopeFixture, public ::testing::WithParamInterface<Swing> {};

// Played as a stage would: a rope of a few links holds a hostage-sized body, which is knocked sideways.
TEST_P(RopeSwing, AHostageOnARopeSwingsAndSettlesWithoutTheRopeStretchingOrBlowingUp) {
    const Swing& c = GetParam();
    const float top = 4.0f;
    // Height of the lowest link: for five links 4 - 4 * 0.3 = 2.8, which puts the body at 2.0; for
    // ten links 1.3 and 0.5.
    const float lastLink = top - 0.3f * static_cast<float>(c.links - 1);
    SceneObject* body = Body("Hostage", {0, lastLink - 0.8f, 0});
    Rope* rope = MakeRope("RopeA", {0, top, 0}, c.links, body);
    GameTest::SetField(rope, "_ChainWaveRange", {{"Min", c.waveMin}, {"Max", c.waveMax}});
    // Lets the rope build and settle before its resting height is read and the body is knocked.
    harness->Step(30);
    auto* rigid = body->GetComponent<RigidBody>();
    const float hanging = body->GetTransform().Position().y;
    EXPECT_NEAR(hanging, lastLink - 0.8f, 0.1f) << "it hangs stiff";
    rigid->AddForce({3, 0, 0}, Engine::ForceMode::Impulse);

    float widest = 0, fastest = 0, longest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        harness->Step();
        const Vector3 p = body->GetTransform().Position();
        // Stops at the first bad frame. The maxima below would hide it, as std::max(widest, NaN)
        // returns widest.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << frame;
        widest = std::max(widest, std::abs(p.x));
        fastest = std::max(fastest, glm::length(rigid->Velocity()));
        const std::vector<RopeChain*> links = rope->Links();
        // Starts at 1 because each link is paired with the one above it. The largest gap in the
        // whole run is kept, so a brief stretch counts too.
        for (std::size_t i = 1; i < links.size(); ++i)
            longest = std::max(longest, glm::distance(links[i]->GetTransform().Position(), links[i - 1]->GetTransform().Position()));
        EXPECT_LT(p.z * p.z, 1e-6f) << "it swings in the play plane";
    }
    EXPECT_GT(widest, 0.3f) << "the knock swings it";
    EXPECT_LT(fastest, 6.0f);
    // Allows a stretch of a tenth, so no two neighbouring links may ever be 0.33 or more apart.
    EXPECT_LT(longest, 0.3f * 1.1f);
    EXPECT_LT(body->GetTransform().Position().y, top);
}

INSTANTIATE_TEST_SUITE_P(Ropes, RopeSwing,
                         ::testing::Values(Swing{"FiveStill", 5, 0, 0}, Swing{"EightSwaying", 8, 0.2f, 0.5f},
                                           Swing{"TenStill", 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace RopeTest
