// Playing one stage from a chosen start: the progress opens the stage asked for, in play at once, from a new
// save or a returning player's; strokes and solutions shift in time and on the plane.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Develop/StagePlay.h"
#include "tests/game/Support/TempFolder.h"

namespace {

using Tessera::App::Manager::GameController;
using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;

class StagePlayTest : public ::testing::Test {
protected:
    // The transition is set through a static call and not on an object the test owns. Putting it
    // back in the destructor also covers tests that an ASSERT ends early, so the next test does
    // not start from a changed value.
    ~StagePlayTest() override { GameController::SetTransition(GameController::TransitionType::Top); }
};

TEST_F(StagePlayTest, EveryStageOfTheFirstPassOpensInPlayFromAFreshOrAReturningPlayersSave) {
    // Declared outside the loop so that the five runs share one save folder: the first starts from
    // nothing, the later ones from what the earlier runs left.
    GameTest::TempFolder data("tessera-stageplay");
    // Stage 5 first: the save it leaves has records enough to show a returning player the title panel.
    for (int stage : {5, 1, 2, 3, 4}) {
        StagePlay::Options o;
        o.Stage = stage;
        // Too few frames to finish a stage, which is why the outcome must still be Playing, with
        // the frame count at exactly 10.
        o.Frames = 10;
        o.DataDir = data.String();
        o.TraceFile = data.String() + "/trace.jsonl";
        const StagePlay::Result r = StagePlay::Run(o);
        EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Playing);
        EXPECT_EQ(r.Frame, 10);

        std::ifstream in(o.TraceFile);
        std::vector<nlohmann::json> status, open;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            if (e["event"] == "status") status.push_back(e);
            if (e["event"] == "stage.open") open.push_back(e);
        }
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.front()["status"], "Play") << "stage " << stage << ": no title panel first";
        // Every run uses the same trace path, so exactly one opening also shows that a run's trace
        // does not pile up on that of the run before.
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]["displayNo"], stage);
        EXPECT_EQ(open[0]["stageNo"], stage) << "the shipped catalogue numbers its stages in order";
        EXPECT_EQ(open[0]["mode"], "Normal");
    }
}

TEST_F(StagePlayTest, AStageOutsideTheFirstPassIsRefusedBeforeAnythingPlays) {
    // 0 and 11 lie directly outside the first pass of stages 1 to 10. No data folder is set,
    // because the stage number must be refused before one is needed.
    for (int stage : {0, 11, -1}) {
        StagePlay::Options o;
        o.Stage = stage;
        EXPECT_THROW(StagePlay::Run(o), std::out_of_range) << stage;
    }
}

TEST_F(StagePlayTest, ShiftingMovesEveryStrokeInTimeAndOnThePlaneAndTheSolutionIsTheLayouts) {
    StagePlay::Options o;
    o.Stage = 3;
    o.UseSolution = true;
    // A negative shift plays strokes earlier: one drawn at frame 8 would be played at frame 5.
    // Together with the offset, a point at (1, 2) would move to (1.1, 1.9).
    o.FrameShift = -3;
    o.Offset = {0.1f, -0.1f};
    o.Frames = 5;
    const StagePlay::Result r = StagePlay::Run(o);
    // Has to live to the end of the test, because solution points to an object obtained from its
    // runtime.
    Engine::Testing::Harness h;
    const Tessera::Develop::Solution* solution = StagePlay::SolutionOf(h.GetRuntime(), 3);
    ASSERT_NE(solution, nullptr);
    // Played must hold as many strokes as the whole solution, however few of them the 5 frames
    // could reach. The assertion also guards the indexing of both lists below.
    ASSERT_EQ(r.Played.size(), solution->Strokes().size());
    for (std::size_t i = 0; i < r.Played.size(); ++i) {
        const auto& from = solution->Strokes()[i];
        EXPECT_EQ(r.Played[i].Frame, from.Frame - 3);
        ASSERT_EQ(r.Played[i].Points.size(), from.Points.size());
        for (std::size_t k = 0; k < from.Points.size(); ++k) {
            EXPECT_FLOAT_EQ(r.Played[i].Points[k].x, from.Points[k].x + 0.1f);
            EXPECT_FLOAT_EQ(r.Played[i].Points[k].y, from.Points[k].y - 0.1f);
        }
    }
    // SolutionOf answers an unknown stage with null, whereas Run throws for the same number.
    EXPECT_EQ(StagePlay::SolutionOf(h.GetRuntime(), 11), nullptr);
}

}  // namespace
