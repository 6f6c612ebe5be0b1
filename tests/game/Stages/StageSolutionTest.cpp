// Every normal stage played headless the way a player meets it: its own solution wins, also by a looser
// hand; left alone it neither completes nor lets the hostage go; the same play gives the same trace; and
// the careless play a stage is built against loses it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../Support/TempFolder.h"
#include "engine/Testing/Harness.h"
#include "game/Develop/StagePlay.h"

using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;

namespace {

constexpr int StageCount = 10;
// Long enough for the slowest solution to finish its walk to the goal.
constexpr long PlayFrames = 1500;

StagePlay::Options SolutionOf(int stage) {
    StagePlay::Options o;
    o.Stage = stage;
    o.UseSolution = true;
    o.Frames = PlayFrames;
    return o;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<nlohmann::json> Events(const std::string& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            if (auto e = nlohmann::json::parse(line); e.value("event", "") == name) out.push_back(std::move(e));
    return out;
}

class StageSolution : public ::testing::TestWithParam<int> {};

TEST_P(StageSolution, WinsAsWritten) {
    GameTest::TempFolder folder("stage-solution");
    StagePlay::Options o = SolutionOf(GetParam());
    o.TraceFile = (folder.Path() / "trace.jsonl").string();
    const StagePlay::Result r = StagePlay::Run(o);
    EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Complete) << StrokePlayer::ToString(r.Outcome) << " at frame " << r.Frame;
    // The win comes from the player's cut, not from something that would have happened anyway.
    EXPECT_FALSE(Events(ReadAll(o.TraceFile), "cut").empty());
}

// A finger is never exactly on time nor exactly on the line: each shift alone must still win.
TEST_P(StageSolution, WinsWithALooserHand) {
    struct Shift {
        int frames;
        float dx, dy;
    };
    for (const Shift s : {Shift{-3, 0, 0}, Shift{3, 0, 0}, Shift{0, -0.1f, 0}, Shift{0, 0.1f, 0},
                          Shift{0, 0, -0.1f}, Shift{0, 0, 0.1f}}) {
        StagePlay::Options o = SolutionOf(GetParam());
        o.FrameShift = s.frames;
        o.Offset = {s.dx, s.dy};
        const StagePlay::Result r = StagePlay::Run(o);
        EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Complete)
            << "shifted by " << s.frames << " frames and (" << s.dx << ", " << s.dy << "): "
            << StrokePlayer::ToString(r.Outcome) << " at frame " << r.Frame;
    }
}

// The moving platform's stages: the physics steps run at 50 Hz against 60 Hz frames, so every cut meets the
// step at one of six phases; the ride to the goal must not depend on which, nor on the frame of the cut.
TEST(StagePlatform, TheRideHoldsForEveryFrameOfAnUnsteadyHand) {
    for (const int stage : {6, 10})
        for (int shift = -8; shift <= 8; ++shift) {
            StagePlay::Options o = SolutionOf(stage);
            o.FrameShift = shift;
            const StagePlay::Result r = StagePlay::Run(o);
            EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Complete)
                << "stage " << stage << " shifted by " << shift << " frames: " << StrokePlayer::ToString(r.Outcome)
                << " at frame " << r.Frame;
        }
}

TEST_P(StageSolution, LeftAloneForTwentySecondsNothingHappens) {
    GameTest::TempFolder folder("stage-idle");
    StagePlay::Options o;
    o.Stage = GetParam();
    o.Frames = 20 * 60;
    o.TraceFile = (folder.Path() / "trace.jsonl").string();
    const StagePlay::Result r = StagePlay::Run(o);
    EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Playing) << StrokePlayer::ToString(r.Outcome) << " at frame " << r.Frame;
    const std::string trace = ReadAll(o.TraceFile);
    EXPECT_TRUE(Events(trace, "cut").empty()) << "no rope parts without a cut";
    const auto actors = Events(trace, "actor");
    ASSERT_FALSE(actors.empty()) << "the hostage reports that it is caught";
    for (const auto& e : actors) {
        EXPECT_TRUE(e["status"] == "Init" || e["status"] == "Caught") << e.dump();
        EXPECT_EQ(e["action"], "Caught") << e.dump();
    }
    EXPECT_EQ(actors.back()["status"], "Caught");
}

TEST_P(StageSolution, ReplaysItsTraceByteForByte) {
    GameTest::TempFolder folder("stage-replay");
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        StagePlay::Options o = SolutionOf(GetParam());
        o.TraceFile = (folder.Path() / ("trace" + std::to_string(i) + ".jsonl")).string();
        StagePlay::Run(o);
        traces[i] = ReadAll(o.TraceFile);
    }
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
}

// Each hazard stands where the stage's idea needs it: the play a careless player tries first loses.
TEST(StageHazard, TheTemptingWrongPlayLoses) {
    struct Case {
        int stage;
        int frames;       // the solution this much earlier or later
        bool swapRopes;   // the first two strokes' places exchanged: the other rope first
        const char* why;
    };
    const Case cases[] = {
        {2, -80, false, "cut while it swings away from the ledge: the spikes"},
        {6, -200, false, "cut before the platform is back under it: the spikes"},
        {8, -54, false, "cut while it swings in over the fans: blown away"},
        {7, 0, true, "the left rope first: the swing ends on the spiked wall"},
        {10, 0, true, "the left rope first: the fan on the wall"},
    };
    for (const Case& c : cases) {
        std::vector<StagePlay::Stroke> strokes;
        {
            Engine::Testing::Harness h;
            const auto* solution = StagePlay::SolutionOf(h.GetRuntime(), c.stage);
            ASSERT_NE(solution, nullptr) << "stage " << c.stage;
            strokes = solution->Strokes();
            h.GetRuntime().Shutdown();
        }
        if (c.swapRopes) std::swap(strokes.at(0).Points, strokes.at(1).Points);
        StagePlay::Options o;
        o.Stage = c.stage;
        o.Strokes = StagePlay::Shifted(strokes, c.frames, {0, 0});
        o.Frames = PlayFrames;
        const StagePlay::Result r = StagePlay::Run(o);
        EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::GameOver)
            << "stage " << c.stage << ", " << c.why << ": " << StrokePlayer::ToString(r.Outcome) << " at frame " << r.Frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Stage, StageSolution, ::testing::Range(1, StageCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
