// The analytics front and its desktop back-ends: one trace event and one file line per call, the key kept
// out of both, and a data folder that refuses the file.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Platform/Analytics.h"
#include "engine/Platform/AnalyticsFile.h"
#include "engine/Platform/NullAnalytics.h"
#include "engine/Testing/Harness.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Passed to ConnectAttribution, then searched for as plain text in the trace and in the file.
constexpr const char* Key = "K7WQ2ZR9TB4MXN6HJD3PFC8VYLA5GES1";

// The sink's lambda captures this, so the destructor body removes it before the members go. The
// harness is declared after errors and is therefore destroyed first.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        // The members are already built when this runs, so only errors logged after the harness
        // has started are collected.
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~AnalyticsTest() override { Engine::Log::SetSink({}); }
    Engine::Analytics& Service() { return harness.GetRuntime().Service<Engine::Analytics>(); }
    fs::path FilePath() const { return fs::path(harness.DataDir()) / Engine::AnalyticsFile::FileName; }
    // Parsing throws on a line that is not valid JSON, so a broken or half-written line fails the
    // test by itself. A file that is absent gives an empty list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(FilePath());
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    std::string Raw() const {
        std::ifstream in(FilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The tests index the results by position, so the order of these five calls matters. The 30
    // frames between the third and fourth give the later events a game time other than zero.
    void SendAll() {
        Service().Initialize();
        Service().ConnectAttribution(Key);
        Service().ProgressionEvent(Engine::ProgressionStatus::Complete, "All", "Stage_0010", "Level_Progress", 0);
        harness.Step(30);
        Service().DesignEvent("Skin:Get:Stage", 10);
        Service().AttributionEvent("stage10_complete");
    }
    std::vector<std::string> errors;
    Engine::Testing::Harness harness;
};

TEST_F(AnalyticsTest, EachCallIsOneLineWithKindNamesValueAndGameTime) {
    SendAll();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"kind", "initialize"}, {"names", nlohmann::json::array()}, {"value", nullptr}, {"time", 0.0}}));
    EXPECT_EQ(lines[1]["kind"], "attribution_connect");
    EXPECT_EQ(lines[2]["kind"], "progression_complete");
    EXPECT_EQ(lines[2]["names"], (nlohmann::json{"All", "Stage_0010", "Level_Progress"}));
    EXPECT_EQ(lines[2]["value"], 0);
    EXPECT_EQ(lines[3]["kind"], "design");
    // Braces around one string build an array of one element, which is the form names has even for
    // a single name.
    EXPECT_EQ(lines[3]["names"], nlohmann::json{"Skin:Get:Stage"});
    EXPECT_EQ(lines[3]["value"], 10.0);
    EXPECT_NEAR(lines[3]["time"].get<double>(), 0.5, 1e-6) << "game time of the frame, 30 frames in";
    EXPECT_EQ(lines[4]["names"], nlohmann::json{"stage10_complete"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsTest, TheTraceRecordsEveryCallAndNeverTheKey) {
    SendAll();
    const auto events = harness.TraceOf("analytics");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1]["service"], "attribution");
    // The trace shows that a key was given but not its text.
    EXPECT_EQ(events[1]["key"], "set");
    EXPECT_EQ(events[4]["service"], "attribution");
    EXPECT_EQ(events[4]["kind"], "attribution");
    // Every trace event is searched, not only those under "analytics", so a copy of the key
    // recorded elsewhere is caught too.
    for (auto& e : harness.TraceEvents()) EXPECT_THAT(e.dump(), Not(HasSubstr(Key)));
    EXPECT_THAT(Raw(), Not(HasSubstr(Key)));
}

TEST_F(AnalyticsTest, NullBackEndsWriteNoFileButTheTraceStillSeesTheCalls) {
    auto null = std::make_shared<Engine::NullAnalytics>();
    // One object fills both back-end slots. The swap comes before SendAll, so no event reaches the
    // file back-end first.
    Service().SetBackends(null, null);
    EXPECT_EQ(Service().File(), nullptr);
    SendAll();
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_EQ(harness.TraceOf("analytics").size(), 5u);
}

TEST_F(AnalyticsTest, AnUnwritableFileKeepsTheEventsAndWritesThemInOrderOnceItCan) {
    // A folder in the file's place: every open of the file fails.
    fs::create_directory(FilePath());
    // This first failure logs the error; the design event after it fails silently, and both wait
    // in Pending().
    Service().Initialize();
    Service().DesignEvent("Skin:Get:Random", 1);
    ASSERT_EQ(errors.size(), 1u) << "one error line for the run of failures, not one per event";
    EXPECT_THAT(errors[0], HasSubstr("analytics file '" + FilePath().string() + "': cannot write it"));
    ASSERT_NE(Service().File(), nullptr);
    EXPECT_EQ(Service().File()->Pending().size(), 2u);
    // The folder is empty, so a plain remove is enough to clear the path.
    fs::remove(FilePath());
    // This call finds the path free and must write the two waiting events before its own, giving
    // initialize, 1, 2 in the file.
    Service().DesignEvent("Skin:Get:Random", 2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "initialize");
    EXPECT_EQ(lines[1]["value"], 1.0);
    EXPECT_EQ(lines[2]["value"], 2.0);
    EXPECT_TRUE(Service().File()->Pending().empty());
    EXPECT_EQ(errors.size(), 1u);
}

// This test does without the fixture because the harness has to be destroyed inside the test body,
// before the file is read.
TEST(AnalyticsShutdown, LinesStillWaitingAreWrittenWhenTheGameEnds) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-analytics-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the writable buffer, and tmpl then
    // holds the real folder path.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path file = fs::path(tmpl) / Engine::AnalyticsFile::FileName;
    // The blocked write below is expected to log an error, so the output is swallowed.
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    {
        Engine::Testing::HarnessOptions o;
        o.dataDir = tmpl;
        Engine::Testing::Harness harness(o);
        fs::create_directory(file);
        harness.GetRuntime().Service<Engine::Analytics>().AttributionEvent("stage10_complete");
        // No analytics call follows the removal, so only the shutdown at the end of this scope can
        // write the waiting line.
        fs::remove(file);
    }
    Engine::Log::SetSink({});
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["names"], nlohmann::json{"stage10_complete"});
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing.
    fs::remove_all(tmpl, ec);
}

}  // namespace
