/*
 * Checks what the stage driver does after a stage ends or a button asks for a load: when it
 * darkens, saves and reloads, and how the next stage starts. The tests set the status on
 * GameController or call OnNext and OnReload, step the harness, then read the trace and the state
 * of the new scene. A reload replaces both controller and driver, so they are fetched again after
 * each one; what must outlast it, such as the retry flag, is static or saved.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "engine/Core/Trace.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Core/FadeManager.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameStatus;
using App::Scene::Stage;

namespace {

class StageDriver : public FlowSupport::FlowTest {
protected:
    // Not to be kept over a reload, which destroys the driver it returns.
    Stage* Driver() { return Rt().Scenes().GetSceneByName("Stage")->Find("Stage")->GetComponent<Stage>(); }
    // Frames at whose end the stage scene was loaded, after `from`.
    std::vector<double> ReloadTimes(double from) {
        std::vector<double> out;
        // Strictly later than `from`, which leaves out the load made by the boot.
        for (auto& e : harness->TraceOf("scene.load"))
            if (e["name"] == "Stage" && e["time"].get<double>() > from) out.push_back(e["time"]);
        return out;
    }
};

TEST_F(StageDriver, FailureDarkensAfterOneSecondAndReloadsWhenBlackAsARetryOfTheSameStage) {
    Boot();
    const int stageNo = GameController::Instance()->StageNo();
    // Taken just before the status changes, so the times below count from GameOver.
    const double t0 = Rt().Now();
    GameController::Instance()->SetStatus(GameStatus::GameOver);
    Core::FadeManager* fade = Core::FadeManager::Instance();
    // The steps add up to 0.95, 1.05 and 2.05 s, just before and after the two moments of
    // interest: the start of the fade and the reload.
    harness->StepSeconds(0.95);
    EXPECT_FALSE(fade->IsFading());
    harness->StepSeconds(0.1);
    EXPECT_TRUE(fade->IsFading()) << "darkening starts 1 s after GameOver";
    // About 0.05 s into the fade the screen is still nearly clear.
    EXPECT_LT(fade->FadeAlpha(), 0.2f);
    harness->StepSeconds(1.0);
    const auto reloads = ReloadTimes(t0);
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_NEAR(reloads[0] - t0, 2.0, 0.05) << "the reload is requested when the screen is black";
    // Gives the new scene time to start before its driver and controller are read.
    harness->Step(2);
    EXPECT_TRUE(Driver()->OpenedAsRetry());
    EXPECT_EQ(GameController::Instance()->StageNo(), stageNo);
    EXPECT_EQ(GameController::Instance()->Status(), GameStatus::Play) << "a retry starts in play";
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.0f) << "the next stage starts with a clear screen";
}

TEST_F(StageDriver, CompletionSavesOneFrameLaterAndReloadsAfterTwoSecondsIntoTheResultPanel) {
    Boot();
    const int displayNo = GameController::Instance()->StageDisplayNo();
    // Drops the writes of the boot, so the first save found below belongs to the completion.
    harness->GetRuntime().GetTrace().Clear();
    const long frame = Rt().FrameCount();
    const double t0 = Rt().Now();
    GameController::Instance()->SetStatus(GameStatus::Complete);
    harness->Step(2);
    auto saves = harness->TraceOf("save");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.front()["frame"], frame + 1) << "saved one frame after Complete";
    harness->StepSeconds(2.1);
    const auto reloads = ReloadTimes(t0);
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_NEAR(reloads[0] - t0, 2.0, 0.05);
    harness->Step(2);
    EXPECT_EQ(GameController::Instance()->Status(), GameStatus::Startup);
    // The save made on completion has moved progress on by one stage.
    EXPECT_EQ(GameController::Instance()->StageDisplayNo(), displayNo + 1);
}

TEST_F(StageDriver, ARewardPanelTakesOverTheReloadAndTheNextStageStartsInPlay) {
    Boot();
    // Has to be set before Complete for the driver to leave the reload to the panel.
    App::Manager::UIManager::Instance()->SetIsReward(true);
    const double t0 = Rt().Now();
    GameController::Instance()->SetStatus(GameStatus::Complete);
    // Well past the 2 s after which a completed stage reloads by itself.
    harness->StepSeconds(3);
    EXPECT_TRUE(ReloadTimes(t0).empty()) << "no automatic reload while a reward panel is due";
    // Asks for the next stage in place of the panel; unlike the automatic reload, this leads
    // straight into play and not to Startup.
    Driver()->OnNext();
    harness->Step(3);
    EXPECT_EQ(GameController::Instance()->Status(), GameStatus::Play);
}

TEST_F(StageDriver, TwoRetryPressesWithinATenthOfASecondReloadOnceAndMarkTheNextLoadARetry) {
    Boot();
    EXPECT_FALSE(Driver()->OpenedAsRetry());
    const double t0 = Rt().Now();
    Driver()->OnReload();
    // No frame is stepped between the two calls, so no game time passes and the second falls
    // within the filter.
    Driver()->OnReload();
    harness->Step(3);
    EXPECT_EQ(ReloadTimes(t0).size(), 1u);
    EXPECT_TRUE(Driver()->OpenedAsRetry());
    EXPECT_FALSE(Stage::IsRetry()) << "the new driver read the flag and cleared it";
}

// Only a request that passes the 0.1 s filter may mark the next load as a retry: a retry tap landing just
// after the driver asked for the next stage is dropped, and so is its mark.
TEST_F(StageDriver, OnlyTheRequestThatPassesTheFilterDecidesWhetherTheNextLoadIsARetry) {
    struct Case {
        const char* name;
        Stage::Action first, second;
        bool retry;
    };
    for (const Case c : {Case{"next, then a dropped reload", Stage::Action::Next, Stage::Action::Reload, false},
                         Case{"reload, then a dropped next", Stage::Action::Reload, Stage::Action::Next, true}}) {
        SCOPED_TRACE(c.name);
        // A new runtime and reset statics keep one case's retry flag and last request out of the
        // next.
        Restart();
        Boot();
        // The driver is looked up at each call, so the lambda holds no pointer to one.
        auto send = [this](Stage::Action a) { a == Stage::Action::Next ? Driver()->OnNext() : Driver()->OnReload(); };
        const double t0 = Rt().Now();
        send(c.first);
        send(c.second);  // the same frame: well within 0.1 s
        harness->Step(3);
        EXPECT_EQ(ReloadTimes(t0).size(), 1u);
        // The first request decides: Next then Reload gives false, Reload then Next gives true.
        EXPECT_EQ(Driver()->OpenedAsRetry(), c.retry);
    }
}

}  // namespace
