// Catalogue values the progression computes with stay within sane bounds, so no content can overflow it.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Testing/Harness.h"

using ::testing::HasSubstr;

namespace {

// One broken asset and the message it must cause. The asset is a path below the content root
// without its extension, because the test adds ".json" itself when it builds the expected text.
struct RangeCase {
    const char* asset;
    const char* where;  // owner and field
    // May be only the beginning of the reason, since the match is on a substring: "0 is outside
    // the sane range 1" leaves the upper bound open.
    const char* why;
};

class DataRangeTest : public ::testing::TestWithParam<RangeCase> {
protected:
    // Options is static, so it can be called here while the harness member is still being
    // constructed.
    DataRangeTest() : harness(Options()) {}
    static Engine::Testing::HarnessOptions Options() {
        Engine::Testing::HarnessOptions o;
        // The macro must expand to a string literal: it is joined with "/content" by literal
        // concatenation, here and again in the expected message.
        o.contentRoot = TESSERA_TEST_FIXTURES "/content";
        return o;
    }
    Engine::Testing::Harness harness;
};

TEST_P(DataRangeTest, IsAFaultNamingFileAndField) {
    const RangeCase& c = GetParam();
    // FAIL records the failure and returns from the test when the load succeeds. An exception of
    // another type passes the handler by and is reported by the framework as a failure, so the
    // kind of error is tested as well as its text.
    try {
        harness.GetRuntime().Assets().LoadObject(c.asset);
        FAIL() << c.asset << " should not load";
    } catch (const Engine::AssetError& e) {
        // File, owner, field and reason must stand together in this order. For SystemInterval the
        // text ends in Broken/Data/SystemInterval.json [Data.DataSystem] field
        // "AdInterstitialInterval": 0 is outside the sane range 1 to 10000.
        EXPECT_THAT(e.what(), HasSubstr(std::string(TESSERA_TEST_FIXTURES "/content/") + c.asset + ".json " + c.where + ": " + c.why));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataRangeTest,
    ::testing::Values(
        RangeCase{"Broken/Data/SystemStart", "[Data.DataSystem] field \"BonusStartStageNo\"",
                  "-2147483648 is outside the sane range 0 to 1000000"},
        RangeCase{"Broken/Data/SystemInterval", "[Data.DataSystem] field \"AdInterstitialInterval\"",
                  "0 is outside the sane range 1 to 10000"},
        RangeCase{"Broken/Data/SystemReview", "[Data.DataSystem] field \"ReviewStageNo[1]\"", "0 is outside the sane range 1"},
        RangeCase{"Broken/Data/StageTemplate", "[Data.DataStage] field \"Order[1].Template\"", "a stage needs a layout template"},
        RangeCase{"Broken/Data/StageEnd", "[Data.DataStage] field \"Bonus[0].EndStageNo\"",
                  "-2147483647 is outside the sane range -1000000 to 1000000"},
        RangeCase{"Broken/Data/AvatarLock", "[Data.DataAvatar] field \"Skins[0].Lock\"",
                  "5 is not a declared value (expected one of None, Video, Special)"},
        RangeCase{"Broken/Data/AvatarAmount", "[Data.DataAvatar] field \"Skins[1].Amount\"", "2147483647 is outside the sane range"},
        RangeCase{"Broken/Data/StageNone", "[Data.DataStage] field \"Order\"",
                  "lists no stage (a catalogue needs at least one stage number other than 0)"},
        // Empty rows (stage 0) may repeat; a number may not, in either list.
        RangeCase{"Broken/Data/StageOrderTwice", "[Data.DataStage] field \"Order[3].StageNo\"", "stage 3 appears twice (also Order[0])"},
        RangeCase{"Broken/Data/StageTwice", "[Data.DataStage] field \"Bonus[1].StageNo\"", "stage 101 appears twice (also Bonus[0])"},
        RangeCase{"Broken/Data/BgInterval", "[Data.DataBg] field \"Interval\"", "2147483647 is outside the sane range 0 to 10000"}));

}  // namespace
