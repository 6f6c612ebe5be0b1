// The swipe hint: gone at the first cut of its rope, and its trail wiped where each pass of the hint begins.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/React/Subject.h"
#include "engine/Render/TrailRenderer.h"
#include "game/App/Game/Gimmick/Tutorial.h"
#include "game/App/Game/Rope/ICut.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::Tutorial;

namespace {

// Stands in for a rope: reports a cut whenever the test says so.
class FakeRope : public Engine::Behaviour, public Tessera::App::Game::Rope::ICut {
public:
    Engine::Observable<Engine::SceneObject*> OnCutObservable() override { return cuts.AsObservable(); }
    // Emits on every call and never completes the stream, so stopping after the first cut is left
    // to the subscriber.
    void Cut() { cuts.OnNext(Object()); }
    Engine::Subject<Engine::SceneObject*> cuts;
};

class TutorialTest : public GimmickTestBase {
protected:
    // Only the rope is wired by reference. The trail sits on a child of the hint and no field
    // names it, so the tutorial has to find it below its own object.
    TutorialTest() {
        rope = Engine::SceneObject::Create("Rope")->AddComponent<FakeRope>();
        hint = Engine::SceneObject::Create("Tutorial");
        tutorial = hint->AddComponent<Tutorial>();
        GameTest::SetRef(tutorial, "_Rope", rope->Object());
        hand = Engine::SceneObject::Create("Hand", hint);
        trail = hand->AddComponent<Engine::TrailRenderer>();
    }
    FakeRope* rope = nullptr;
    Engine::SceneObject* hint = nullptr;
    Tutorial* tutorial = nullptr;
    Engine::SceneObject* hand = nullptr;
    Engine::TrailRenderer* trail = nullptr;
};

TEST_F(TutorialTest, HidesAtTheFirstCutAndStaysHidden) {
    // Gives the tutorial a frame to start and subscribe. A subject does not replay, so a cut
    // reported earlier would be missed.
    harness.Step();
    EXPECT_TRUE(hint->ActiveSelf());
    rope->Cut();
    EXPECT_FALSE(hint->ActiveSelf());
    // Showing the hint again by hand and cutting once more tells a subscription that has ended
    // from one that merely found the hint already hidden.
    hint->SetActive(true);
    rope->Cut();
    EXPECT_TRUE(hint->ActiveSelf()) << "only the first cut hides it";
}

TEST_F(TutorialTest, TheHintClipEventWipesTheTrail) {
    harness.Step();
    // A trail grows only while its object moves, so the hand goes 0.2 further on each frame, from
    // x 0 to 1.8.
    for (int i = 0; i < 10; ++i) {
        hand->GetTransform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        harness.Step();
    }
    ASSERT_GT(trail->PositionCount(), 2);
    hint->GetComponent<Engine::IAnimationEventReceiver>()->SendEvent("Step", {});
    EXPECT_GT(trail->PositionCount(), 2) << "other events leave it";
    hint->GetComponent<Engine::IAnimationEventReceiver>()->SendEvent("OnReset", {});
    // Read with no step in between, so the event has to clear the trail at once.
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
