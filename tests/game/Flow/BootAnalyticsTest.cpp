// Boot starts the analytics and attribution services before it opens the stage, with the configured key
// reaching the service but never the trace or the analytics file.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FlowFixture.h"
#include "engine/Core/Settings.h"
#include "engine/Platform/AnalyticsFile.h"
#include "game/App/DefineSdk.h"

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

class BootAnalytics : public FlowSupport::FlowTest {};

TEST_F(BootAnalytics, InitialiseThenConnectThenTheStageOpens) {
    // The key is read before the boot and its length asserted, because the two searches for it
    // further down only mean something with a real key in hand.
    const std::string key = Tessera::App::DefineSdk::AttributionApiKey(Rt().GetSettings());
    ASSERT_EQ(key.size(), 32u) << "the shipped settings carry a key";
    Boot();
    // -1 stands for an event that was not seen, so the checks for at least 0 also prove that it
    // happened.
    long initFrame = -1, connectFrame = -1, stageFrame = -1;
    int connects = 0;
    for (auto& e : harness->TraceEvents()) {
        if (e["event"] == "analytics" && e["kind"] == "initialize") initFrame = e["frame"];
        if (e["event"] == "analytics" && e["kind"] == "attribution_connect") {
            ++connects;
            connectFrame = e["frame"];
            // The event says only that a key is present.
            EXPECT_EQ(e["key"], "set");
            // The initialisation comes first.
            EXPECT_GE(initFrame, 0);
        }
        // Only the first opening counts.
        if (e["event"] == "stage.open" && stageFrame < 0) stageFrame = e["frame"];
        // The whole event is searched, so the key fails the test in whatever field it appears.
        EXPECT_THAT(e.dump(), Not(HasSubstr(key)));
    }
    EXPECT_EQ(connects, 1);
    EXPECT_GE(connectFrame, 0);
    // A stage that never opened leaves -1 here and fails too.
    EXPECT_LT(connectFrame, stageFrame);
    std::ifstream in(fs::path(harness->DataDir()) / Engine::AnalyticsFile::FileName);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    EXPECT_THAT(file, HasSubstr("\"kind\":\"initialize\""));
    EXPECT_THAT(file, HasSubstr("\"kind\":\"attribution_connect\""));
    EXPECT_THAT(file, Not(HasSubstr(key)));
}

}  // namespace
