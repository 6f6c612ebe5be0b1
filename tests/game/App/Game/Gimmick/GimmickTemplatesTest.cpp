// The gimmick templates as a stage layout places them, met by an actor the way the hostage meets them.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/Core/Instantiate.h"
#include "engine/React/Subject.h"
#include "engine/Render/TrailRenderer.h"
#include "game/App/Game/Gimmick/Tutorial.h"
#include "game/App/Game/Rope/ICut.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Engine::Vector3;

namespace {

// Each test runs the real templates but meets them with the fixture's fake-damage, fake-walking
// actors, so what is checked is what a template delivers, not how a hostage reacts to it.
class GimmickTemplatesTest : public GimmickTestBase {
protected:
    Engine::SceneObject* Place(const std::string& name, Vector3 at, Vector3 euler = {0, 0, 0}) {
        Engine::SceneObject* proto = harness.GetRuntime().Assets().LoadTemplate("Templates/Gimmick/" + name);
        return Engine::Instantiate(proto, at, Engine::Math::Euler(euler));
    }
    // A hostage-sized falling body.
    ActorParts Drop(const std::string& name, Vector3 at) {
        // MakeActor gives a floating 0.2 cube. Here it becomes a falling box one unit tall that
        // cannot tip, so its centre always rides 0.5 above its soles; the height checks below rely
        // on that.
        ActorParts a = MakeActor(name, Actor::Identifier::Human, at);
        a.body->SetUseGravity(true);
        a.body->SetFreezeRotation(true);
        a.root->GetComponent<Engine::BoxCollider>()->SetSize({0.5f, 1, 0.4f});
        return a;
    }
};

TEST_F(GimmickTemplatesTest, AHostageFallingOntoTheSpikesDiesOnTheSpikesAndDoesNotFallThrough) {
    Play();
    Place("KillZone", {0, 0, 0});
    ActorParts hostage = Drop("Hostage", {0.3f, 2, 0});
    harness.StepSeconds(1.5);
    // Exactly one record: the body goes on lying there for the rest of the 1.5 s, and a second hit
    // in that time would fail here.
    ASSERT_EQ(hostage.hit->hits.size(), 1u);
    EXPECT_EQ(hostage.hit->hits[0].Type, Collision::DamageType::Death);
    EXPECT_FALSE(hostage.prov->IsAlive());
    // With the centre 0.5 above the soles, a height over 0.5 means the soles are still above y 0,
    // where the template was placed.
    EXPECT_GT(hostage.root->GetTransform().Position().y, 0.5f) << "it lies on the base";
}

TEST_F(GimmickTemplatesTest, TheFanThrowsWhatEntersItsAirStraightUp) {
    Place("BlowAway", {0, 0, 0});
    ActorParts hostage = Drop("Hostage", {0, 2.5f, 0});
    harness.StepSeconds(1);
    // A thrown body may fall back into the air and be hit again, so the count has only a lower
    // bound and the first hit is the one examined.
    ASSERT_GE(hostage.hit->hits.size(), 1u);
    const Collision::HitParam& hit = hostage.hit->hits[0];
    EXPECT_EQ(hit.Type, Collision::DamageType::Explosion);
    EXPECT_NEAR(hit.Power.x, 0, 1e-3f);
    EXPECT_NEAR(hit.Power.y, 500, 1e-3f);
}

TEST_F(GimmickTemplatesTest, AMoveZoneSendsToItsRightAndATurnedOneToItsLeft) {
    Place("MoveZone", {-1, 0, 0});
    // Half a turn about y mirrors the zone's target offset. The same 2.5 units give -1 + 2.5 = 1.5
    // for the plain zone and 6 - 2.5 = 3.5 for this one.
    Place("MoveZone", {6, 0, 0}, {0, 180, 0});
    ActorParts right = MakeActor("Right", Actor::Identifier::Human, {-1, 0.5f, 0});
    ActorParts left = MakeActor("Left", Actor::Identifier::Human, {6, 0.5f, 0});
    // The fake movers have speed 0, so both actors stay inside their zones and the single order
    // each has received comes from one entry.
    harness.Step(2);
    ASSERT_EQ(right.mover->received.size(), 1u);
    ASSERT_EQ(left.mover->received.size(), 1u);
    EXPECT_NEAR(glm::length(right.mover->received[0]->TargetPos - Vector3(1.5f, 0.5f, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(left.mover->received[0]->TargetPos - Vector3(3.5f, 0.5f, 0)), 0, 1e-4f);
}

TEST_F(GimmickTemplatesTest, AHostageStandingOnTheMovingPlatformRidesItBothWays) {
    Play();
    Engine::SceneObject* platform = Place("MovingPlatform", {0, 0, 0});
    // The soles start at 0.66 - 0.5 = 0.16 above the platform's origin, which keeps the drop
    // short.
    ActorParts hostage = Drop("Hostage", {0, 0.66f, 0});
    // The landing gets 20 frames to settle before the offset is taken, as all later slip is
    // measured against it.
    harness.Step(20);
    const float offset = hostage.root->GetTransform().Position().x - platform->GetTransform().Position().x;
    // Both start beyond the platform's reach on the wrong side, so the first frame replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 200; ++i) {
        harness.Step();
        const float x = platform->GetTransform().Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        ASSERT_NEAR(hostage.root->GetTransform().Position().x - x, offset, 0.25f) << "frame " << i;
        ASSERT_GT(hostage.root->GetTransform().Position().y, 0.5f) << "frame " << i;
    }
    // Shows that the platform really moved; on a platform standing still the rider checks above
    // would pass too.
    EXPECT_NEAR(highest - lowest, 1, 0.05f) << "one unit there and back";
}

// Stands in for the rope the hint points at.
class FakeRope : public Engine::Behaviour, public Tessera::App::Game::Rope::ICut {
public:
    // The test cuts the rope itself by pushing a value into the subject.
    Engine::Observable<Engine::SceneObject*> OnCutObservable() override { return cuts.AsObservable(); }
    Engine::Subject<Engine::SceneObject*> cuts;
};

TEST_F(GimmickTemplatesTest, TheHintSwipesWithATrailWipedAtEachPassAndGoesAtTheFirstCut) {
    auto* rope = Engine::SceneObject::Create("Rope")->AddComponent<FakeRope>();
    Engine::SceneObject* hint = Place("Tutorial", {0, 2, 0});
    // As a layout adds it, with the rope to watch.
    GameTest::SetRef(hint->AddComponent<Tessera::App::Game::Gimmick::Tutorial>(), "_Rope", rope->Object());
    auto* trail = hint->GetComponentInChildren<Engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // The longest trail seen. With fewer than two points the inner loop compares nothing, so this
    // count proves that the gap check had something to work on.
    int most = 0;
    // A pass takes 1.8 s; the trail never holds the jump back from the end of one pass to the next.
    for (int i = 0; i < 200; ++i) {
        // 200 frames of 0.02 s make 4 s, enough to take in the ends of two passes.
        harness.Step();
        most = std::max(most, trail->PositionCount());
        for (int p = 1; p < trail->PositionCount(); ++p)
            ASSERT_LT(glm::length(trail->GetPosition(p) - trail->GetPosition(p - 1)), 0.5f) << "frame " << i;
    }
    EXPECT_GT(most, 5) << "the swipe leaves a trail";
    rope->cuts.OnNext(rope->Object());
    // No frame is stepped after the cut, so the hint has to switch itself off inside the
    // notification.
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
