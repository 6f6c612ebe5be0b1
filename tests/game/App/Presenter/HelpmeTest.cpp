// The help-me bubble: when it starts, which of its leave triggers sends it away and when, its exit, its
// mirroring for a hostage on the right, and following the hostage when it is laid out on a canvas.
#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Presenter/Helpme.h"

using namespace Tessera;
using App::Game::Actor::Provider;
using App::Game::Actor::Status;
using App::Manager::GameController;
using App::Manager::GameStatus;
using App::Presenter::Helpme;
using Engine::SceneObject;

namespace {

// A bubble is run frame by frame beside a real game controller and hostage, with input scheduled
// ahead on the harness by frame number. Build puts together the version that hangs below the
// hostage, while the last test lays the bubble out on a canvas by hand. In both, the controller
// starts in Startup, and the first frame lets the bubble find its hostage and settle its side.
// Play then opens the time in which it can be sent away; leaving sets IsExited first, and the
// object is hidden only after its exit animation. The static transition is reset after each test.
class HelpmeTest : public ::testing::Test {
protected:
    ~HelpmeTest() override { GameController::SetTransition(GameController::TransitionType::Top); }

    // A controller waiting at `Startup`, a hostage at `at`, and the shipped bubble below it.
    void Build(Engine::Vector3 at = {-1, 2, 0}, float turn = 0) {
        // Some tests call Build several times on one harness, so everything from the previous case
        // is cleared before the new objects are made.
        Engine::Scene* scene = Rt().ActiveScene();
        while (scene->RootCount() > 0) Engine::DestroyNow(scene->Root(0));
        // The transition is set before the controller is created, because that is what makes it
        // begin in Startup, as the assertion at the end confirms.
        GameController::SetTransition(GameController::TransitionType::Startup);
        gc = SceneObject::Create("GameController")->AddComponent<GameController>();
        SceneObject* hostage = SceneObject::Create("Hostage");
        hostage->GetTransform().SetLocalPosition(at);
        hostage->GetTransform().SetLocalRotation(Engine::Math::Euler({0, 0, turn}));
        provider = hostage->AddComponent<Provider>();
        bubble = SceneObject::Create("Helpme", hostage);
        // The x of 0.6 is the side offset that the mirroring test expects to find as -0.6 for a
        // hostage on the right.
        bubble->GetTransform().SetLocalPosition({0.6f, 1.4f, 0});
        SceneObject* body = SceneObject::Create("Body", bubble);
        text = SceneObject::Create("Text", body)->AddComponent<Engine::Text>();
        bubble->AddComponent<Engine::Animator>()->SetController(
            Rt().Assets().Load<Engine::AnimatorController>("Animation/UI/Helpme"));
        helpme = bubble->AddComponent<Helpme>();
        harness.Step();
        ASSERT_EQ(gc->Status(), GameStatus::Startup);
    }
    Engine::Runtime& Rt() { return harness.GetRuntime(); }
    bool InState(const char* name) { return bubble->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).IsName(name); }

    Engine::Testing::Harness harness;
    // These point into the scene that Build last made, and each new Build replaces them.
    GameController* gc = nullptr;
    Provider* provider = nullptr;
    SceneObject* bubble = nullptr;
    Engine::Text* text = nullptr;
    Helpme* helpme = nullptr;
};

TEST_F(HelpmeTest, EachLeaveTriggerSendsTheBubbleAwayOnceAndOnlyDuringPlay) {
    // Frames are 1/60 s. Each script runs from 30 frames before play starts; the bubble should leave at
    // `leaves` frames after the start of play.
    struct Case {
        const char* name;
        // The script gets the absolute frame at which play starts and schedules its input relative
        // to that.
        std::function<void(Engine::Testing::Harness&, long playFrame)> script;
        long leaves;
        long freed = -1;  // the frame after the start of play at which the hostage is freed
    };
    const Engine::Vector2 spot{100, 100};
    const std::vector<Case> cases = {
        {"a tap during play", [spot](Engine::Testing::Harness& h, long play) {
             // The bubble is due at frame 30, when the press lands, not at 32, when it is
             // released.
             h.PressAt(play + 30, spot);
             h.ReleaseAt(play + 32, spot);
         }, 30},
        {"a tap before play counts for nothing: the timeout", [spot](Engine::Testing::Harness& h, long play) {
             // The tap is over 18 frames before play, so only the timeout is left: 2 s at 60
             // frames a second is 120 frames.
             h.PressAt(play - 20, spot);
             h.ReleaseAt(play - 18, spot);
         }, 120},
        {"no input: two seconds", [](Engine::Testing::Harness&, long) {}, 120},
        {"a press held from before play, once held 0.25 s", [spot](Engine::Testing::Harness& h, long play) {
             // The hold is timed from the press itself, even though that came before play: 0.25 s
             // is 15 frames, and 15 less the 6 already held gives frame 9. The release at 60 comes
             // far too late to matter.
             h.PressAt(play - 6, spot);
             h.ReleaseAt(play + 60, spot);
         }, 9},
        {"the hostage freed from its ropes", [](Engine::Testing::Harness&, long) {}, 45, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // With 31 added, 30 whole frames run before the one in which play starts.
        const long play = harness.Frame() + 31;
        c.script(harness, play);
        std::optional<long> left;
        // 200 frames leave room beyond the longest expected wait of 120, so a bubble that never
        // leaves fails the assertion instead of looping forever.
        while (harness.Frame() < play + 200) {
            // The status changes just before the step that runs frame `play`, so the frames in the
            // table count from that step.
            if (harness.Frame() + 1 == play) gc->SetStatus(GameStatus::Play);
            if (c.freed >= 0 && harness.Frame() + 1 == play + c.freed)
                provider->SetStatus(Status::Fine);
            harness.Step();
            // Only the first frame on which it has exited is kept; later frames leave the value
            // alone.
            if (!left && helpme->IsExited()) left = harness.Frame() - play;
        }
        ASSERT_TRUE(left.has_value());
        EXPECT_NEAR(*left, c.leaves, 1);
    }
}

TEST_F(HelpmeTest, ItNeverShowsBeforePlayAndHidesItselfWhenItsExitHasPlayed) {
    Build();
    harness.PressAt(harness.Frame() + 1, {50, 50});
    harness.ReleaseAt(harness.Frame() + 3, {50, 50});
    // Three seconds is longer than the two-second timeout, so this shows that neither the tap nor
    // the waiting time counts before play.
    harness.StepSeconds(3);
    EXPECT_FALSE(helpme->IsExited());
    EXPECT_TRUE(InState("Hidden"));
    EXPECT_FLOAT_EQ(bubble->Find("Body")->GetTransform().LocalScale().x, 0.0f);

    gc->SetStatus(GameStatus::Play);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(InState("Idle")) << "it popped up when play started";
    EXPECT_GT(bubble->Find("Body")->GetTransform().LocalScale().x, 0.9f);
    harness.PressAt(harness.Frame() + 1, {50, 50});
    // The press is not released, and two frames are enough for it to send the bubble away.
    harness.Step(2);
    EXPECT_TRUE(helpme->IsExited());
    EXPECT_TRUE(bubble->ActiveSelf()) << "its exit is still playing";
    harness.StepSeconds(0.4);
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(HelpmeTest, AHostageRightOfTheOriginGetsAMirroredBubbleWithReadableText) {
    struct Case {
        float x;
        bool mirrored;
    };
    // Zero belongs to the unmirrored side; only an x above it flips the bubble.
    for (const Case& c : {Case{-1.5f, false}, Case{0.0f, false}, Case{1.5f, true}}) {
        SCOPED_TRACE(c.x);
        Build({c.x, 2, 0});
        const Engine::Transform& tf = bubble->GetTransform();
        EXPECT_FLOAT_EQ(tf.LocalPosition().x, c.mirrored ? -0.6f : 0.6f);
        // For x = 1.5 the bubble's scale of -1 would turn the letters round too, so the text gets
        // -1 of its own and the product is 1 again.
        EXPECT_FLOAT_EQ(tf.LocalScale().x, c.mirrored ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, c.mirrored ? -1.0f : 1.0f);
        // Its world scale reads the right way round: the bubble's mirror undone by the text's.
        EXPECT_GT(tf.LocalScale().x * text->GetTransform().LocalScale().x, 0.0f);
    }
}

TEST_F(HelpmeTest, UnderATurnedHostageTheBubbleStaysUpright) {
    Build({-1, 2, 0}, 35);
    // The bubble is a child of the hostage and would take on its 35 degree turn, so the check is
    // on the world up direction, which must stay (0, 1, 0).
    const Engine::Vector3 up = bubble->GetTransform().Up();
    EXPECT_NEAR(up.x, 0, 1e-4);
    EXPECT_NEAR(up.y, 1, 1e-4);
}

TEST_F(HelpmeTest, OnTheCanvasTheBubbleFollowsTheHostageOnScreen) {
    GameController::SetTransition(GameController::TransitionType::Startup);
    SceneObject* camera = SceneObject::Create("Main Camera");
    // The tag is there so that Camera::Main, used below to project the hostage, finds this camera.
    camera->SetTag("MainCamera");
    camera->GetTransform().SetLocalPosition({0, 0, -14});
    camera->AddComponent<Engine::Camera>();
    gc = SceneObject::Create("GameController")->AddComponent<GameController>();
    SceneObject* hostage = SceneObject::Create("Hostage");
    hostage->GetTransform().SetLocalPosition({1.5f, 1, 0});
    provider = hostage->AddComponent<Provider>();
    provider->SetIdentifier(App::Game::Actor::Identifier::Human);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    bubble = SceneObject::Create("Helpme", canvas);
    auto* rect = bubble->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({96, 120});
    helpme = bubble->AddComponent<Helpme>();
    harness.Step();
    // The bubble is not below the hostage here, so it has to find it in the scene.
    ASSERT_EQ(helpme->Hostage(), provider);

    // Measures from the hostage's projected position to the centre of the bubble, both in screen
    // units, and reads the two afresh at each call.
    auto offset = [&] {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(hostage->GetTransform().Position());
        const Engine::Vector2 b = rect->ScreenRect().Center();
        return Engine::Vector2{b.x - s.x, b.y - s.y};
    };
    const Engine::Vector2 before = offset();
    // The anchored x was set to +96, yet the bubble sits to the left, because the hostage at x =
    // 1.5 is right of the origin.
    EXPECT_LT(before.x, 0) << "mirrored: on the hostage's left, towards the middle of the screen";
    EXPECT_GT(before.y, 0) << "above it";
    // The hostage crosses to the left of the origin, but the offset must keep its sign: the side
    // chosen at the start holds while the bubble follows.
    hostage->GetTransform().SetLocalPosition({-0.5f, 3, 0});
    harness.Step();
    const Engine::Vector2 after = offset();
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

}  // namespace
