// The analytics events as they leave the game: names and values of each operation, read back from the trace.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Platform/Analytics.h"
#include "engine/Platform/NullAnalytics.h"
#include "engine/Testing/Harness.h"
#include "game/Utility/GAUtility.h"

using Tessera::Utility::GAUtility;

namespace {

// Four digits is a minimum width, not a limit: 7 becomes Stage_0007, while 12345 keeps all five
// digits.
TEST(GAUtilityStageName, PadsToFourDigitsAndKeepsLongerNumbers) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Stage_0001"}, {7, "Stage_0007"}, {300, "Stage_0300"}, {1234, "Stage_1234"}, {12345, "Stage_12345"}};
    for (auto& [no, name] : cases) EXPECT_EQ(GAUtility::StageName(no), name) << no;
}

// One row of the table: `send` makes the call and the other fields say what the trace must then
// hold. The call is wrapped in a function so that it runs inside the test body, once the harness
// exists, and not while the table is built.
struct EventCase {
    const char* name;
    std::function<void()> send;
    std::string kind;
    std::vector<std::string> names;
    // A nullptr here becomes JSON null and stands for an event without a value. That differs from
    // 0, which LevelComplete expects as a real value.
    nlohmann::json value;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EventCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class GAUtilityEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(GAUtilityEvents, SendsOneAnalyticsEvent) {
    Engine::Testing::Harness harness;
    auto null = std::make_shared<Engine::NullAnalytics>();
    harness.GetRuntime().Service<Engine::Analytics>().SetBackends(null, null);
    GetParam().send();
    const auto events = harness.TraceOf("analytics");
    // Stops the test when the count is wrong, because the checks below read events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["service"], "analytics");
    EXPECT_EQ(events[0]["kind"], GetParam().kind);
    EXPECT_EQ(events[0]["names"], nlohmann::json(GetParam().names));
    EXPECT_EQ(events[0]["value"], GetParam().value);
}

// The arguments differ within a row so that a swap would show: SendBonusStart(9, 3) puts 3 in the
// name and 9 in the value. The names also become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, GAUtilityEvents,
    ::testing::Values(
        EventCase{"Initialize", [] { GAUtility::Initialize(); }, "initialize", {}, nullptr},
        EventCase{"LevelStart", [] { GAUtility::SendLevelStart(7); }, "progression_start",
                  {"All", "Stage_0007", "Level_Progress"}, nullptr},
        EventCase{"LevelComplete", [] { GAUtility::SendLevelComplete(12, 0); }, "progression_complete",
                  {"All", "Stage_0012", "Level_Progress"}, 0},
        EventCase{"LevelFail", [] { GAUtility::SendLevelFail(300); }, "progression_fail",
                  {"All", "Stage_0300", "Level_Progress"}, nullptr},
        EventCase{"RewardNormal", [] { GAUtility::SendRewardNormal(15); }, "design", {"Skin:Get:Stage"}, 15.0},
        EventCase{"RewardRandom", [] { GAUtility::SendRewardRandom(4); }, "design", {"Skin:Get:Random"}, 4.0},
        EventCase{"BonusStart", [] { GAUtility::SendBonusStart(9, 3); }, "design", {"SpSkin:Start:3"}, 9.0},
        EventCase{"BonusBreak", [] { GAUtility::SendBonusBreak(9, 3); }, "design", {"SpSkin:break:3"}, 9.0},
        EventCase{"BonusGet", [] { GAUtility::SendBonusGet(301, 12); }, "design", {"SpSkin:Get:12"}, 301.0}),
    [](const auto& info) { return std::string(info.param.name); });

// No harness is created here, so the calls run without a runtime. Returning normally is the whole
// check.
TEST(GAUtilityWithoutGame, SendingWithNoRuntimeDoesNothing) {
    GAUtility::Initialize();
    GAUtility::SendLevelStart(1);
    GAUtility::SendBonusGet(1, 1);
    SUCCEED();
}

}  // namespace
