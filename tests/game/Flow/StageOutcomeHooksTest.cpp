// What the stage driver reports and counts as stages are played: analytics progression events guarded by the
// stage records, the attribution milestone, and the interstitial pacing the next result panel reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/App/Manager/SaveManager.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameMode;
using App::Manager::GameStatus;
using App::Manager::UIManager;
using App::Scene::Stage;

namespace {

class StageOutcomeHooks : public FlowSupport::FlowTest {
protected:
    Stage* Driver() { return Rt().Scenes().GetSceneByName("Stage")->Find("Stage")->GetComponent<Stage>(); }
    // The analytics events of one kind, by the stage name they carry.
    std::vector<std::string> Reported(const std::string& kind) {
        std::vector<std::string> out;
        for (auto& e : harness->TraceOf("analytics"))
            if (e.value("kind", "") == kind) out.push_back(e["names"].size() > 1 ? e["names"][1].get<std::string>() : "");
        return out;
    }
    int Attributed(const std::string& name) {
        int n = 0;
        for (auto& e : harness->TraceOf("analytics"))
            if (e.value("service", "") == "attribution" && e.dump().find(name) != std::string::npos) ++n;
        return n;
    }
    // Completes the stage on screen and waits for the driver to open the next one.
    void CompleteAndWait() {
        GameController::Instance()->SetStatus(GameStatus::Complete);
        harness->StepSeconds(2.1);
        harness->Step(2);
    }
    // Completes stages (bonus stages too, as they come) until the normal stage shown as `displayNo` is open.
    void CompleteUntil(int displayNo) {
        for (int guard = 0; guard < 2 * displayNo; ++guard) {
            if (GameController::Instance()->Mode() == GameMode::Normal && GameController::Instance()->StageDisplayNo() == displayNo)
                return;
            CompleteAndWait();
        }
        FAIL() << "the normal stage shown as " << displayNo << " never opened";
    }
};

TEST_F(StageOutcomeHooks, PlayReportsTheStartOnceARetryReportsAFailurePerRequestAndTheCompletionOnce) {
    Boot();
    GameController::Instance()->SetStatus(GameStatus::Play);
    harness->Step(1);
    EXPECT_EQ(Reported("progression_start"), std::vector<std::string>{"Stage_0001"});

    Driver()->OnReload();
    Driver()->OnReload();  // inside the 0.1 s filter: one request
    harness->Step(3);
    EXPECT_EQ(Reported("progression_fail"), std::vector<std::string>{"Stage_0001"});
    ASSERT_TRUE(Driver()->OpenedAsRetry());
    EXPECT_EQ(GameController::Instance()->Status(), GameStatus::Play);
    EXPECT_EQ(Reported("progression_start").size(), 1u) << "a retry is not a second start";

    Driver()->OnReload();
    harness->Step(3);
    EXPECT_EQ(Reported("progression_fail").size(), 2u) << "each retry request is a failure";

    CompleteAndWait();
    EXPECT_EQ(Reported("progression_complete"), std::vector<std::string>{"Stage_0001"});
}

// A fresh save's count is 0: from display number 8 every third counted completion sets the flag, the first at 8.
// The bonus stages that follow display numbers 5 and 10 count like any completion (the one after 10 shows 11)
// but report no level completion. Display number 10 is also the attribution milestone, sent once.
TEST_F(StageOutcomeHooks, InterstitialsArePacedFromTheEighthStageEveryThirdCompletion) {
    Boot();
    std::vector<std::string> adsAt, played;
    for (int normal = 0; normal < 14;) {
        GameController& gc = *GameController::Instance();
        const std::string at = (gc.Mode() == GameMode::Bonus ? "bonus " : "") + std::to_string(gc.StageDisplayNo());
        played.push_back(at);
        if (gc.Mode() == GameMode::Normal) ++normal;
        gc.SetStatus(GameStatus::Complete);
        if (UIManager::IsAds()) adsAt.push_back(at);
        harness->StepSeconds(2.1);
        harness->Step(2);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"1", "2", "3", "4", "5", "bonus 6", "6", "7", "8", "9", "10", "bonus 11",
                                                "11", "12", "13", "14"}));
    EXPECT_EQ(adsAt, (std::vector<std::string>{"8", "bonus 11", "13"}));
    EXPECT_EQ(Reported("progression_complete").size(), 14u);
    EXPECT_EQ(Attributed("stage10_complete"), 1);
}

TEST_F(StageOutcomeHooks, ACompletionWithARewardDueNeitherCountsNorClearsTheFlag) {
    Boot();
    CompleteUntil(8);
    UIManager::SetIsAds(true);
    UIManager::Instance()->SetIsReward(true);
    GameController::Instance()->SetStatus(GameStatus::Complete);
    EXPECT_TRUE(UIManager::IsAds());
    EXPECT_EQ(App::Manager::SaveManager::Instance()->Game().Ad().InterstitialCount, 0) << "not counted";
}

TEST_F(StageOutcomeHooks, AReviewStageClearsTheFlagAndIsNotCounted) {
    Boot();
    CompleteUntil(8);
    UIManager::SetIsAds(true);
    UIManager::Instance()->SetIsShowReview(true);
    GameController::Instance()->SetStatus(GameStatus::Complete);
    EXPECT_FALSE(UIManager::IsAds());
    EXPECT_EQ(App::Manager::SaveManager::Instance()->Game().Ad().InterstitialCount, 0);
}

}  // namespace
