// What the stage driver reports and counts as stages are played: analytics progression events guarded by the
// stage records, the attribution milestone, and the interstitial pacing the next result panel reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/App/Manager/SaveManager.h"

using namespace Tessera;
using App::Manager::GameController;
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
// Display number 10 is also the attribution milestone, sent once.
TEST_F(StageOutcomeHooks, InterstitialsArePacedFromTheEighthStageEveryThirdCompletion) {
    Boot();
    std::vector<int> adsAt;
    for (int displayNo = 1; displayNo <= 14; ++displayNo) {
        ASSERT_EQ(GameController::Instance()->StageDisplayNo(), displayNo);
        GameController::Instance()->SetStatus(GameStatus::Complete);
        if (UIManager::IsAds()) adsAt.push_back(displayNo);
        harness->StepSeconds(2.1);
        harness->Step(2);
    }
    EXPECT_EQ(adsAt, (std::vector<int>{8, 11, 14}));
    EXPECT_EQ(Reported("progression_complete").size(), 14u);
    EXPECT_EQ(Attributed("stage10_complete"), 1);
}

TEST_F(StageOutcomeHooks, ACompletionWithARewardDueNeitherCountsNorClearsTheFlag) {
    Boot();
    for (int displayNo = 1; displayNo < 8; ++displayNo) CompleteAndWait();
    ASSERT_EQ(GameController::Instance()->StageDisplayNo(), 8);
    UIManager::SetIsAds(true);
    UIManager::Instance()->SetIsReward(true);
    GameController::Instance()->SetStatus(GameStatus::Complete);
    EXPECT_TRUE(UIManager::IsAds());
    EXPECT_EQ(App::Manager::SaveManager::Instance()->Game().Ad().InterstitialCount, 0) << "not counted";
}

TEST_F(StageOutcomeHooks, AReviewStageClearsTheFlagAndIsNotCounted) {
    Boot();
    for (int displayNo = 1; displayNo < 8; ++displayNo) CompleteAndWait();
    UIManager::SetIsAds(true);
    UIManager::Instance()->SetIsShowReview(true);
    GameController::Instance()->SetStatus(GameStatus::Complete);
    EXPECT_FALSE(UIManager::IsAds());
    EXPECT_EQ(App::Manager::SaveManager::Instance()->Game().Ad().InterstitialCount, 0);
}

}  // namespace
