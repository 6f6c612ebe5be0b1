/*
 * Checks what a finger stroke does to hanging ropes: where a rope splits, what becomes of the
 * lower links, and how held objects and sibling ropes react. A typical test builds ropes, steps
 * the harness so their links exist, drives points through the fake finger, and then reads joints,
 * links, the "cut" trace and positions. Cuts are made by pushing finger points and stepping
 * frames, so the cutter, rope and physics run together. Link pointers or lists needed from before
 * a cut are fetched first, because the cut moves links from the original rope to a remnant.
 */
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/React/Streams.h"
#include "engine/Animation/Animator.h"
#include "game/App/Game/Actor/Controller.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Rope/RopeCutAttr.h"
#include "game/App/Game/Rope/RopeRenderer.h"

namespace RopeTest {
namespace {

using Tessera::App::Game::Actor::ActionStatus;
using Tessera::App::Game::Actor::Controller;
using Tessera::App::Game::Actor::Identifier;
using Tessera::App::Game::Actor::Provider;
using Tessera::App::Game::Actor::Status;
using Tessera::App::Game::Rope::RopeCutAttr;
using Tessera::App::Manager::GameStatus;

// Adds the common one-rope setup to the shared fixture. Tests that need two ropes, a loose rope or
// another kind of body build their own and leave some of these pointers null.
class RopeCut : public RopeFixture {
protected:
    // One rope of five links from y = 3 holding a body just below its last link.
    void HangOne() {
        // The box is 1.0 high and centred at y = 1, so its top is at 1.5, under a rope that starts
        // at 3.
        body = Body("Hostage", {0, 1.0f, 0});
        probe = body->AddComponent<CutProbe>();
        rope = MakeRope("RopeA", {0, 3, 0}, 5, body);
        // Links are built on the frame after the rope is made, so Links() may be read only after
        // stepping; the further frames let the rope and body settle.
        harness->Step(10);
    }
    // Plain pointers into the scene, set by HangOne or by the test itself; nothing here deletes
    // them.
    SceneObject* body = nullptr;
    CutProbe* probe = nullptr;
    Rope* rope = nullptr;
};

TEST_F(RopeCut, OneCutNotifiesTheHeldObjectOnceAndLetsItFall) {
    HangOne();
    ASSERT_EQ(rope->Links().size(), 5u);
    ASSERT_NE(body->GetComponent<Engine::FixedJoint>(), nullptr);
    // Taken before the cut, so the fall measured below includes whatever the body drops during the
    // frames of the stroke itself.
    const float heldAt = body->GetTransform().Position().y;

    // Links count from 0 at the top, so cutting link 2 of five leaves links 0 and 1 on the rope
    // and gives 2, 3 and 4 to the remnant.
    CutAcross(Middle(rope, 2));

    EXPECT_EQ(probe->count, 1);
    // The joint sits on the held body, not on the rope, so the release has to be looked for there.
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint>(), nullptr);
    EXPECT_EQ(rope->Links().size(), 2u);
    EXPECT_EQ(rope->PostJoint(), nullptr);
    const auto cuts = harness->TraceOf("cut");
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0]["rope"], "RopeA");
    EXPECT_EQ(cuts[0]["link"], 2);

    // The lower three links went to a remnant that hangs from the body by a hinge.
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    auto* hinge = remnants[0]->GetComponent<Engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), body->GetComponent<Engine::RigidBody>());
    // A kinematic root would stay where it is and, through the hinge, hold the body up.
    EXPECT_FALSE(remnants[0]->GetComponent<Engine::RigidBody>()->IsKinematic());

    harness->StepSeconds(0.5);
    EXPECT_EQ(probe->count, 1);
    // Free fall at 9.81 covers about 1.23 in half a second (0.5 * 9.81 * 0.25), so 0.9 leaves room
    // for drag and stepping while still ruling out a body that is held.
    EXPECT_LT(body->GetTransform().Position().y, heldAt - 0.9f);
    EXPECT_EQ(remnants[0]->Links().size(), 3u);
    // Being near the body after the fall shows that the remnant travelled with it instead of
    // staying at the cut.
    for (RopeChain* link : remnants[0]->Links())
        EXPECT_LT(glm::distance(link->GetTransform().Position(), body->GetTransform().Position()), 1.5f);
}

TEST_F(RopeCut, WithTwoRopesTheFirstCutLoosensTheOtherAndTheObjectStaysHeld) {
    body = Body("Hostage", {0, 1.0f, 0});
    probe = body->AddComponent<CutProbe>();
    Rope* left = MakeRope("Left", {-0.6f, 3, 0}, 5, body);
    Rope* right = MakeRope("Right", {0.6f, 3, 0}, 5, body);
    harness->Step(10);
    ASSERT_EQ(body->GetComponents<Engine::FixedJoint>().size(), 2u);
    RopeChain* rightLast = right->Links().back();
    // While a rope is tight its last link has its collider off and so cannot be hit. This
    // precondition gives the later check that it is switched on its meaning.
    ASSERT_FALSE(rightLast->GetComponent<Engine::Collider>()->Enabled());

    CutAcross(Middle(left, 1));

    // The notice goes out for a cut rope even though the other one still holds the body; a
    // receiver has to check for itself whether it is free.
    EXPECT_EQ(probe->count, 1);
    ASSERT_EQ(body->GetComponents<Engine::FixedJoint>().size(), 1u);
    // With one joint left, comparing it with the right rope's own joint proves that the left rope
    // removed its joint and not its sibling's.
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint>(), right->PostFixedJoint());
    EXPECT_TRUE(rightLast->GetComponent<Engine::Collider>()->Enabled());
    for (RopeChain* link : right->Links()) {
        EXPECT_TRUE(link->IsFreeFall());
        EXPECT_FALSE(link->GetComponent<Engine::HingeJoint>()->UseLimits());
    }
    harness->StepSeconds(1.0);
    EXPECT_GT(body->GetTransform().Position().y, 0.0f) << "the right rope still holds it";

    // The last link of the loosened rope can now be cut, and then nothing holds the body.
    CutAcross(Middle(right, 4));
    // One notice per cut rope: the left gave the first, the right gives the second.
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint>(), nullptr);
    const float released = body->GetTransform().Position().y;
    harness->StepSeconds(0.5);
    EXPECT_LT(body->GetTransform().Position().y, released - 0.9f);
}

// The hostage itself on two ropes: its controller frees it only once no rope holds it any more.
TEST_F(RopeCut, TheHostageHeldByTwoRopesFallsAtTheSecondCut) {
    body = Body("Hostage", {0, 1.0f, 0});
    auto* provider = body->AddComponent<Provider>();
    provider->SetIdentifier(Identifier::Human);
    body->AddComponent<Controller>();
    Rope* left = MakeRope("Left", {-0.6f, 3, 0}, 5, body);
    Rope* right = MakeRope("Right", {0.6f, 3, 0}, 5, body);
    harness->Step(10);
    // Without this starting state the later check for Caught could not tell a hostage that stays
    // held from one that was never caught.
    ASSERT_EQ(provider->GetStatus(), Status::Caught);

    CutAcross(Middle(left, 2));
    harness->StepSeconds(0.5);
    EXPECT_EQ(provider->GetStatus(), Status::Caught);
    EXPECT_GT(body->GetTransform().Position().y, 0.0f);

    // Link 4 is the last of the right rope and can be hit only because the first cut loosened that
    // rope.
    CutAcross(Middle(right, 4));
    // Read straight after the stroke, with no extra time stepped, so the release must come with
    // the cut and not from a later landing.
    EXPECT_EQ(provider->GetStatus(), Status::Fine);
    EXPECT_EQ(provider->GetActionStatus(), ActionStatus::Air);
    const auto cuts = harness->TraceOf("cut");
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0]["rope"], "Left");
    EXPECT_EQ(cuts[1]["rope"], "Right");
    EXPECT_EQ(cuts[1]["link"], 4);
    const float released = body->GetTransform().Position().y;
    harness->StepSeconds(0.5);
    EXPECT_LT(body->GetTransform().Position().y, released - 0.9f);
}

TEST_F(RopeCut, ACutLoosensEveryLinkAboveAndBelowAndTheRemnantWeighsNothing) {
    HangOne();
    // The list from before the cut covers both halves; afterwards rope->Links() holds just the
    // upper two.
    const std::vector<RopeChain*> before = rope->Links();
    CutAcross(Middle(rope, 2));
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);

    for (RopeChain* link : before) {
        SCOPED_TRACE(link->Object()->Name());
        // The mark that triggered the split has to be gone, or the link would still count as cut
        // in its new rope.
        EXPECT_FALSE(link->IsCut());
        EXPECT_TRUE(link->IsFreeFall());
        EXPECT_FALSE(link->GetComponent<Engine::HingeJoint>()->UseLimits());
        EXPECT_TRUE(link->GetComponent<Engine::Collider>()->Enabled());
    }
    // Hanging from the body, the remnant must not weigh on it.
    const std::vector<Engine::RigidBody*> bodies = remnants[0]->Object()->GetComponentsInChildren<Engine::RigidBody>(true);
    ASSERT_EQ(bodies.size(), 4u) << "the remnant's root and its three links";
    for (Engine::RigidBody* b : bodies) EXPECT_FLOAT_EQ(b->Mass(), 0.0001f) << b->Object()->Name();
    // Only the part below the cut is made weightless; the links that stay on the rope keep their
    // normal mass.
    for (RopeChain* link : rope->Links()) EXPECT_FLOAT_EQ(link->GetComponent<Engine::RigidBody>()->Mass(), 0.1f);
}

TEST_F(RopeCut, ARopeThatDoesNotLoosenItsSiblingsLeavesTheOtherRopeTight) {
    body = Body("Hostage", {0, 1.0f, 0});
    Rope* left = MakeRope("Left", {-0.6f, 3, 0}, 5, body);
    // The setting is changed on the rope that gets cut, while the right one keeps its default: the
    // cut rope decides whether its siblings are loosened.
    GameTest::SetField(left, "_IsCutRopeChain", false);
    Rope* right = MakeRope("Right", {0.6f, 3, 0}, 5, body);
    harness->Step(10);

    CutAcross(Middle(left, 1));

    ASSERT_EQ(harness->TraceOf("cut").size(), 1u);
    EXPECT_EQ(body->GetComponent<Engine::FixedJoint>(), right->PostFixedJoint());
    EXPECT_FALSE(right->Links().back()->GetComponent<Engine::Collider>()->Enabled()) << "its last link still cannot be cut";
    for (RopeChain* link : right->Links()) EXPECT_FALSE(link->IsFreeFall()) << link->Object()->Name();
    EXPECT_TRUE(right->Links()[1]->GetComponent<Engine::HingeJoint>()->UseLimits());
}

// Without a held object the lower part hangs from a new root at the cut and falls away whole.
TEST_F(RopeCut, TheLowerPartOfALooseRopeFallsAwayFromTheCut) {
    rope = MakeRope("RopeA", {0, 3, 0}, 5);
    harness->Step(10);
    const std::vector<RopeChain*> links = rope->Links();
    // This is the link's origin, where its new root should appear, and not the middle of its
    // collider, which the stroke aims at 0.15 lower.
    const Vector3 cutAt = links[2]->GetTransform().Position();

    CutAcross(Middle(rope, 2));

    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    Rope* remnant = remnants[0];
    // The remnant becomes a sibling of the rope, not its child, so it does not move with the
    // rope's transform.
    EXPECT_EQ(remnant->Object()->Parent(), rope->Object()->Parent());
    EXPECT_NEAR(glm::distance(remnant->GetTransform().Position(), cutAt), 0.0f, 0.05f);
    EXPECT_EQ(remnant->GetComponent<Engine::HingeJoint>(), nullptr);
    auto* remnantBody = remnant->GetComponent<Engine::RigidBody>();
    // Only the hinge at the cut is connected anew, from link 1 to the remnant's root. The two
    // below keep their chain, 3 to 2 and 4 to 3, which lets the part fall whole.
    EXPECT_EQ(links[2]->GetComponent<Engine::HingeJoint>()->ConnectedBody(), remnantBody);
    EXPECT_EQ(links[3]->GetComponent<Engine::HingeJoint>()->ConnectedBody(), links[2]->GetComponent<Engine::RigidBody>());
    EXPECT_EQ(links[4]->GetComponent<Engine::HingeJoint>()->ConnectedBody(), links[3]->GetComponent<Engine::RigidBody>());
    for (std::size_t i = 2; i < links.size(); ++i) EXPECT_EQ(links[i]->Object()->Parent(), remnant->Object());

    harness->Step();
    ASSERT_EQ(remnant->Links().size(), 3u) << "top to bottom, from the cut";
    EXPECT_EQ(remnant->Links()[0], links[2]);
    const float topAfterCut = links[1]->GetTransform().Position().y;
    harness->StepSeconds(0.5);
    for (std::size_t i = 2; i < links.size(); ++i) EXPECT_LT(links[i]->GetTransform().Position().y, cutAt.y - 0.9f) << i;
    EXPECT_NEAR(links[1]->GetTransform().Position().y, topAfterCut, 0.1f) << "the upper part stays hung";
}

// The last link of a rope cannot be split off: a hit only marks it, and a marked link is no longer held at
// its distance.
TEST_F(RopeCut, AHitOnARopeOfOneLinkOnlyMarksIt) {
    rope = MakeRope("RopeA", {0, 3, 0}, 1);
    harness->Step(10);
    RopeChain* link = rope->Links().at(0);
    auto* rigid = link->GetComponent<Engine::RigidBody>();
    // The drag must start above zero, or finding it at zero after the hit would prove nothing.
    ASSERT_GT(rigid->Drag(), 0.0f);

    CutAcross(Middle(rope, 0));
    harness->Step(3);

    EXPECT_TRUE(link->IsCut());
    EXPECT_FLOAT_EQ(rigid->Drag(), 0.0f);
    EXPECT_EQ(rope->Links().size(), 1u);
    EXPECT_TRUE(Remnants().empty());
    EXPECT_TRUE(harness->TraceOf("cut").empty());

    Engine::Transform& above = rope->GetTransform();
    // Samples the distance inside the fixed update. Nothing has stepped since subscribing, so the
    // first sample is taken after the link is moved below.
    std::vector<float> seen;
    Engine::EveryFixedUpdate()
        .Subscribe([&](long) { seen.push_back(glm::distance(rigid->Position(), above.Position())); })
        .AddTo(rope->Object());
    rigid->SetPosition(above.Position() + Vector3(0.5f, -0.4f, 0));
    while (seen.empty()) harness->Step();
    // The offset (0.5, -0.4) is about 0.64 long. A link still held at its distance would have been
    // pulled back by the first sample, while a marked one stays where it was put.
    EXPECT_NEAR(seen.front(), glm::length(Vector3(0.5f, -0.4f, 0)), 1e-4f);
}

// The cutting box lies along the stroke: a diagonal stroke cuts the link it crosses, not the one level with
// its middle or on the other diagonal.
TEST_F(RopeCut, ADiagonalStrokeCutsTheLinkItCrosses) {
    HangOne();
    const Vector3 at = Middle(rope, 3);
    // Crosses the rope at link 3; its middle lies 0.5 higher and to the right.
    Stroke({at + Vector3(-0.5f, -0.5f, 0), at + Vector3(1.5f, 1.5f, 0)});
    const auto cuts = harness->TraceOf("cut");
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0]["link"], 3);
}

TEST_F(RopeCut, AStrokeAlongSeveralLinksSplitsAtTheTopmostAndClearsEveryMark) {
    HangOne();
    // Down the rope through links 1, 2 and 3 in one segment.
    Stroke({Middle(rope, 1) + Vector3(0, 0.1f, 0), Middle(rope, 3)});

    // Links 1, 2 and 3 are all hit, yet there is one split, at link 1: link 0 stays and four links
    // go to the remnant.
    EXPECT_EQ(rope->Links().size(), 1u);
    ASSERT_EQ(harness->TraceOf("cut").size(), 1u);
    EXPECT_EQ(harness->TraceOf("cut")[0]["link"], 1);
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    EXPECT_EQ(remnants[0]->Links().size(), 4u);
    // The two ropes together hold all five links, so this also covers 2 and 3, which were hit
    // without being split at. A mark left there could split the remnant on a later frame.
    for (Rope* r : {rope, remnants[0]})
        for (RopeChain* link : r->Links()) EXPECT_FALSE(link->IsCut()) << link->Object()->Path();
    harness->Step(5);
    EXPECT_EQ(Remnants().size(), 1u) << "cleared marks split nothing more";
}

TEST_F(RopeCut, CuttingTheTopmostLinkLeavesAnEmptyRopeAndAnEmptyMesh) {
    HangOne();
    auto* mesh = rope->GetComponent<Engine::MeshFilter>()->SharedMesh();
    // Each link contributes a ring of 8 vertices, so five links give 40.
    ASSERT_EQ(mesh->VertexCount(), 5 * 8);

    CutAcross(Middle(rope, 0));
    harness->Step(5);

    EXPECT_TRUE(rope->Links().empty());
    // The mesh fetched before the cut is read again here, so the rope must empty that same mesh
    // rather than leave its last shape on show.
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_EQ(probe->count, 1);
}

// Each part of a cut rope draws its own links from then on, following them as the remnant falls.
TEST_F(RopeCut, AfterACutEachPartsMeshRingsItsOwnLinksWhereTheyAre) {
    HangOne();
    CutAcross(Middle(rope, 2));
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    for (int step = 0; step < 3; ++step) {
        harness->StepSeconds(0.2);
        for (Rope* part : {rope, remnants[0]}) {
            const auto* mesh = part->GetComponent<Engine::MeshFilter>()->SharedMesh();
            const std::vector<RopeChain*> links = part->Links();
            // The counts differ by part: 2 links give 16 vertices on the upper rope, 3 links give
            // 24 on the remnant.
            ASSERT_EQ(mesh->VertexCount(), static_cast<int>(links.size()) * 8) << part->Object()->Name();
            for (std::size_t k = 0; k < links.size(); ++k) {
                // Vertex k * 8 is the first of ring k, so link 2 starts at vertex 16. Vertices are
                // local to the rope and must be brought to world space before they are compared
                // with a link, at a ring radius of 0.05.
                const Engine::Vector3 rim = part->GetTransform().TransformPoint(mesh->Vertices()[k * 8]);
                EXPECT_NEAR(glm::distance(rim, links[k]->GetTransform().Position()), 0.05f, 1e-3f)
                    << part->Object()->Name() << " link " << k << " after " << step + 1 << " steps";
            }
        }
    }
}

TEST_F(RopeCut, RemnantsOfADetachObjectFallFree) {
    body = Body("Cage", {0, 1.0f, 0});
    body->AddComponent<RopeCutAttr>()->Attr = RopeCutAttr::AttrType::Detach;
    // Held in place by something else, so only the remnant falls.
    body->GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
    rope = MakeRope("RopeA", {0, 3, 0}, 5, body);
    harness->Step(10);

    CutAcross(Middle(rope, 2));
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    // For a body marked Detach the remnant gets no hinge, unlike the default case, where it hangs
    // from the body.
    EXPECT_EQ(remnants[0]->GetComponent<Engine::HingeJoint>(), nullptr);
    harness->Step();
    std::vector<float> before;
    for (RopeChain* link : remnants[0]->Links()) before.push_back(link->GetTransform().Position().y);
    ASSERT_EQ(before.size(), 3u);

    harness->StepSeconds(0.5);
    const std::vector<RopeChain*> fallen = remnants[0]->Links();
    for (std::size_t i = 0; i < fallen.size(); ++i) EXPECT_LT(fallen[i]->GetTransform().Position().y, before[i] - 0.9f);
    // The body is kinematic, so it must not have moved; the drop above belongs to the remnant
    // alone.
    EXPECT_NEAR(body->GetTransform().Position().y, 1.0f, 1e-4f);
}

TEST_F(RopeCut, ATapClearsTheTrailAndMarksNothingEvenOnALink) {
    HangOne();
    const Vector3 onLink = Middle(rope, 2);
    // A previous stroke left a trail behind.
    CutAcross(Middle(rope, 0) + Vector3(0, 1.5f, 0));
    // That stroke passed 1.5 above the first link's middle, so it drew a trail without touching
    // the rope.
    harness->Step(3);
    ASSERT_GT(trail->PositionCount(), 0);

    // A press with no drag gives one point and so no segment to cut along. The trail is checked
    // before any frame runs, since clearing and moving it happen on the press itself.
    finger->start.OnNext(onLink);
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_EQ(trail->GetTransform().Position(), onLink);
    harness->Step();
    finger->end.OnNext(onLink);
    harness->Step(3);

    EXPECT_EQ(rope->Links().size(), 5u);
    EXPECT_TRUE(harness->TraceOf("cut").empty());
    EXPECT_EQ(probe->count, 0);
}

TEST_F(RopeCut, PointsWhileTheGameIsNotPlayableAreIgnoredAndTheStrokeGoesOnFromTheLastAcceptedOne) {
    HangOne();
    const Vector3 at = Middle(rope, 2);
    finger->start.OnNext(at + Vector3(-1, 0, 0));
    harness->Step();
    controller->SetStatus(GameStatus::Startup);
    // From x = -1 to 1 this would cross the rope, so the five links left show that the point was
    // dropped.
    finger->drag.OnNext(at + Vector3(1, 0, 0));
    harness->Step(2);
    EXPECT_EQ(rope->Links().size(), 5u);
    EXPECT_EQ(trail->GetTransform().Position(), at + Vector3(-1, 0, 0));

    controller->SetStatus(GameStatus::Play);
    // The stroke continues from the accepted point at -1 and crosses the rope at 0. Had the
    // ignored point at 1 been kept, the segment would run from 1 to 0.8 and miss.
    finger->drag.OnNext(at + Vector3(0.8f, 0, 0));
    harness->Step();
    finger->end.OnNext(at + Vector3(0.8f, 0, 0));
    harness->Step();
    EXPECT_EQ(rope->Links().size(), 2u);
    EXPECT_EQ(probe->count, 1);
}

TEST_F(RopeCut, APressWhileTheGameIsNotPlayableStartsNoStrokeSoTheFirstAcceptedPointDoes) {
    HangOne();
    const Vector3 at = Middle(rope, 2);
    controller->SetStatus(GameStatus::Startup);
    finger->start.OnNext(at + Vector3(-1, 0, 0));
    harness->Step();
    controller->SetStatus(GameStatus::Play);
    ASSERT_GT(trail->PositionCount(), 0) << "the trail holds points from before";
    // Joined to the ignored press at -1, this point would cut the rope. It has to act as a start
    // instead, clearing the trail as a press does.
    finger->drag.OnNext(at + Vector3(1, 0, 0));
    EXPECT_EQ(trail->PositionCount(), 0) << "a new stroke starts here";
    harness->Step(2);
    EXPECT_EQ(rope->Links().size(), 5u) << "nothing joins it to the ignored press";

    // Now there is an accepted point at 1, so moving back to -1 makes a real segment across link
    // 2.
    finger->drag.OnNext(at + Vector3(-1, 0, 0));
    harness->Step();
    finger->end.OnNext(at + Vector3(-1, 0, 0));
    harness->Step();
    EXPECT_EQ(rope->Links().size(), 2u);
}

TEST_F(RopeCut, ADragEndForgetsTheStrokeSoTheNextPressDoesNotJoinIt) {
    HangOne();
    const Vector3 at = Middle(rope, 2);
    // Neither stroke reaches the rope: one stays between -1 and -0.5, the other between 0.5 and 1.
    // Only a segment wrongly joining -0.5 to 0.5 would cross it.
    Stroke({at + Vector3(-1, 0, 0), at + Vector3(-0.5f, 0, 0)});
    Stroke({at + Vector3(0.5f, 0, 0), at + Vector3(1, 0, 0)});
    EXPECT_EQ(rope->Links().size(), 5u);
}

}  // namespace
}  // namespace RopeTest
