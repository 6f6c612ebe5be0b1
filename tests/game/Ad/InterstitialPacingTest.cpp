// Which completions lead to an interstitial: a run of displayed stages played in order on a new save, with
// review stages and reward panels placed among them.
#include <gmock/gmock.h>

#include <set>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/Ad/InterstitialPacing.h"
#include "game/App/Manager/AdData.h"
#include "game/App/Manager/UIManager.h"
#include "game/Data/DataSystem.h"

using namespace Tessera;
using App::Manager::UIManager;
using ::testing::ElementsAreArray;

namespace {

struct PacingCase {
    const char* name;
    int startStageNo;
    int interval;
    std::set<int> reviewStages;
    std::set<int> rewardStages;
    std::vector<int> interstitialAfter;  // displayed numbers whose completion leaves IsAds set
};
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class InterstitialPacingTest : public ::testing::TestWithParam<PacingCase> {
protected:
    InterstitialPacingTest() { UIManager::SetIsAds(false); }
    ~InterstitialPacingTest() override { UIManager::SetIsAds(false); }
    Engine::Testing::Harness harness;
};

TEST_P(InterstitialPacingTest, CompletionsOfStagesOneToTwenty) {
    const PacingCase& c = GetParam();
    Data::DataSystem system;
    system.AdInterstitialStartStageNo = c.startStageNo;
    system.AdInterstitialInterval = c.interval;
    App::Manager::AdData ad;  // a new save
    UIManager* ui = Engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
    std::vector<int> shown;
    for (int no = 1; no <= 20; ++no) {
        ui->SetIsShowReview(c.reviewStages.count(no) > 0);
        ui->SetIsReward(c.rewardStages.count(no) > 0);
        Ad::InterstitialPacing::OnStageComplete(no, system, ad, ui);
        if (UIManager::IsAds()) shown.push_back(no);
    }
    EXPECT_THAT(shown, ElementsAreArray(c.interstitialAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, InterstitialPacingTest,
    ::testing::Values(
        PacingCase{"Defaults", 8, 3, {}, {}, {8, 11, 14, 17, 20}},
        PacingCase{"FromTheFirstStageEveryOther", 1, 2, {}, {}, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        PacingCase{"IntervalOneEveryCountedCompletion", 18, 1, {}, {}, {18, 19, 20}},
        // The review stage clears the flag and is not counted, pushing the rest back by one.
        PacingCase{"ReviewStageSkipped", 8, 3, {12}, {}, {8, 11, 15, 18}},
        PacingCase{"ReviewOnTheDueStage", 8, 3, {11}, {}, {8, 12, 15, 18}},
        PacingCase{"ReviewBeforeTheStartChangesNothing", 8, 3, {5}, {}, {8, 11, 14, 17, 20}},
        // A reward panel due neither counts nor clears: the flag set at 8 is still set after 9.
        PacingCase{"RewardDueKeepsTheFlag", 8, 3, {}, {9}, {8, 9, 12, 15, 18}},
        PacingCase{"RewardOnTheDueStage", 8, 3, {}, {11}, {8, 12, 15, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialPacingSaved, ASavedCountCarriesOverAndNoPopupSystemMeansNoReviewOrReward) {
    Engine::Testing::Harness harness;
    UIManager::SetIsAds(false);
    Data::DataSystem system;
    App::Manager::AdData ad;
    ad.InterstitialCount = 2;  // one completion already counted towards the next
    Ad::InterstitialPacing::OnStageComplete(9, system, ad, nullptr);
    EXPECT_FALSE(UIManager::IsAds());
    EXPECT_EQ(ad.InterstitialCount, 1);
    Ad::InterstitialPacing::OnStageComplete(10, system, ad, nullptr);
    EXPECT_TRUE(UIManager::IsAds());
    EXPECT_EQ(ad.InterstitialCount, 3);
    // Below the start stage the flag is cleared and the count left alone.
    Ad::InterstitialPacing::OnStageComplete(3, system, ad, nullptr);
    EXPECT_FALSE(UIManager::IsAds());
    EXPECT_EQ(ad.InterstitialCount, 3);
    UIManager::SetIsAds(false);
}

}  // namespace
