// The stage reports as a run of play would make them: once per record, nothing above stage 300 where the
// rule says so, a failure for every retry.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Platform/Analytics.h"
#include "engine/Platform/NullAnalytics.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/AnalyticsData.h"
#include "game/App/Manager/StageAnalytics.h"

using namespace Tessera::App::Manager;

namespace {

// Reports are made straight through the static StageAnalytics calls and then read back from the
// harness's analytics trace, with null backends behind the service. The caller's AnalyticsData
// record carries the once-only rule: a start or completion that is sent sets its flag, and the
// flag silences repeats until Reset. Retries take no record, so nothing holds back a second one.
// Sent flattens the trace into short strings, which lets a test check both the content and the
// order of the events.
class StageAnalyticsTest : public ::testing::Test {
protected:
    StageAnalyticsTest() {
        auto null = std::make_shared<Engine::NullAnalytics>();
        harness.GetRuntime().Service<Engine::Analytics>().SetBackends(null, null);
    }
    // "kind name" for each analytics event so far, the stage name or design id as the name.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (auto& e : harness.TraceOf("analytics")) {
            const auto& names = e["names"];
            // With three names the stage is the middle one, as in "progression_start Stage_0007";
            // otherwise the first name is used, and an event without names gives an empty one.
            const std::string name = names.size() == 3 ? names[1].get<std::string>() : names.empty() ? "" : names[0].get<std::string>();
            out.push_back(e["kind"].get<std::string>() + " " + name);
        }
        return out;
    }
    Engine::Testing::Harness harness;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(StageAnalyticsTest, AFirstStartIsReportedOnceAndNotAgainAfterARetry) {
    AnalyticsData record;
    EXPECT_TRUE(StageAnalytics::ReportLevelStart(record, 7, GameMode::Normal, false, -1));
    EXPECT_TRUE(record.IsGAStart);
    EXPECT_FALSE(StageAnalytics::ReportLevelStart(record, 7, GameMode::Normal, true, -1));
    AnalyticsData fresh;
    // The call before this had both a flagged record and the retry argument against it; a fresh
    // record shows that the retry argument alone is enough.
    EXPECT_FALSE(StageAnalytics::ReportLevelStart(fresh, 7, GameMode::Normal, true, -1)) << "a retry never reports a start";
    EXPECT_THAT(Sent(), ElementsAre("progression_start Stage_0007"));
}

TEST_F(StageAnalyticsTest, StageTenCompletesWithTheAttributionMilestoneOnce) {
    AnalyticsData record;
    StageAnalytics::ReportLevelComplete(record, 10);
    StageAnalytics::ReportLevelComplete(record, 10);
    EXPECT_TRUE(record.IsGAComplete);
    EXPECT_THAT(Sent(), ElementsAre("attribution stage10_complete", "progression_complete Stage_0010"));
    // Index 1 is the progression event, since the attribution milestone is sent before it.
    EXPECT_EQ(harness.TraceOf("analytics")[1]["value"], 0) << "score 0";
    // A new round clears the flag, and the stage reports again.
    record.Reset();
    StageAnalytics::ReportLevelComplete(record, 10);
    // Two events before the reset and two after it make 4, so the milestone goes out again as
    // well.
    EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(StageAnalyticsTest, ProgressionStopsAbove300AndBonusStartsGoOn) {
    // 300 is the last stage reported and 301 the first left out. Above the limit the flags stay
    // false too, so a set flag means that an event was sent, not just that the call was made.
    for (int no : {300, 301, 1000}) {
        AnalyticsData record;
        StageAnalytics::ReportLevelStart(record, no, GameMode::Normal, false, -1);
        StageAnalytics::ReportLevelComplete(record, no);
        StageAnalytics::ReportRetry(no, GameMode::Normal);
        EXPECT_EQ(record.IsGAStart, no <= 300) << no;
        EXPECT_EQ(record.IsGAComplete, no <= 300) << no;
    }
    EXPECT_THAT(Sent(), ElementsAre("progression_start Stage_0300", "progression_complete Stage_0300",
                                    "progression_fail Stage_0300"));
    AnalyticsData bonus;
    EXPECT_TRUE(StageAnalytics::ReportLevelStart(bonus, 402, GameMode::Bonus, false, 5));
    EXPECT_FALSE(StageAnalytics::ReportLevelStart(bonus, 402, GameMode::Bonus, false, 5));
    const auto events = harness.TraceOf("analytics");
    // The braces build a JSON array holding one string, which is the shape of a design event's
    // names; the 5 at its end is the last argument of the call.
    EXPECT_EQ(events.back()["names"], nlohmann::json{"SpSkin:Start:5"});
    // The value is the stage number less one: 402 gives 401.
    EXPECT_EQ(events.back()["value"], 401.0) << "the normal stage the bonus followed";
}

TEST_F(StageAnalyticsTest, EveryRetryOfANormalStageIsAFailureAndBonusRetriesAreNot) {
    StageAnalytics::ReportRetry(4, GameMode::Normal);
    StageAnalytics::ReportRetry(4, GameMode::Normal);
    StageAnalytics::ReportRetry(4, GameMode::Bonus);
    EXPECT_THAT(Sent(), ElementsAre("progression_fail Stage_0004", "progression_fail Stage_0004"));
}

TEST_F(StageAnalyticsTest, AStartAlreadyReportedThisRoundSendsNothing) {
    AnalyticsData record;
    // The flag is set by hand and the retry argument is false, so only the record can be what
    // stops the report.
    record.IsGAStart = true;
    EXPECT_FALSE(StageAnalytics::ReportLevelStart(record, 3, GameMode::Normal, false, -1));
    EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
