/*
 * Checks how GameController picks its first status, publishes later ones and stays a single
 * instance, and how ResourceManager picks a background. Boot() creates the save manager before the
 * controller and then runs one frame, in which the controller reads the static transition and the
 * number of stage records and leaves its initial status. The transition is static and so shared
 * between tests: controller tests set it before Boot(), and the fixture puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/ResourceManager.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Data/DataBg.h"

using namespace Tessera::App::Manager;
using Engine::SceneObject;
using ::testing::ElementsAre;

namespace {

using Transition = GameController::TransitionType;

class GameControllerTest : public ::testing::Test {
protected:
    // The static transition outlives the harness, so it is reset here or one test's choice would
    // leak into the next.
    ~GameControllerTest() override { GameController::SetTransition(Transition::Top); }

    // A save manager holding `records` stage records, then a controller; the first frame runs its rule.
    GameController* Boot(int records) {
        auto* save = SceneObject::Create("Save")->AddComponent<SaveManager>();
        // Asking for a record that does not exist creates it, so the loop leaves exactly the
        // wanted number.
        for (int i = 1; i <= records; ++i) save->GetStageData(GameMode::Normal, i);
        auto* gc = SceneObject::Create("GameController")->AddComponent<GameController>();
        harness.Step();
        return gc;
    }
    Engine::Testing::Harness harness;
};

struct TransitionCase {
    Transition transition;
    int records;
    GameStatus expected;
};

class TransitionRule : public GameControllerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionRule, FirstFrameMovesInitOnByTheStaticTransitionAndConsumesIt) {
    const TransitionCase& c = GetParam();
    GameController::SetTransition(c.transition);
    GameController* gc = Boot(c.records);
    EXPECT_EQ(gc->Status(), c.expected);
    EXPECT_EQ(GameController::Transition(), Transition::None);
}

// The number of records matters for Top: none or one still leads to Play, and two are needed to
// reach Top. None leads to Play even with five records.
INSTANTIATE_TEST_SUITE_P(Table, TransitionRule,
                         ::testing::Values(TransitionCase{Transition::None, 5, GameStatus::Play},
                                           TransitionCase{Transition::Top, 0, GameStatus::Play},
                                           TransitionCase{Transition::Top, 1, GameStatus::Play},
                                           TransitionCase{Transition::Top, 2, GameStatus::Top},
                                           TransitionCase{Transition::Startup, 0, GameStatus::Startup}));

TEST_F(GameControllerTest, StatusReplaysToLateSubscribersAndIgnoresRepeats) {
    GameController::SetTransition(Transition::None);
    GameController* gc = Boot(0);
    std::vector<GameStatus> seen;
    gc->OnStatusObservable().Subscribe([&](GameStatus s) { seen.push_back(s); });
    // Subscribing has already delivered Play, the status set by the first frame, so this repeat
    // must add nothing to the list.
    gc->SetStatus(GameStatus::Play);
    gc->SetStatus(GameStatus::Complete);
    gc->SetStatus(GameStatus::Complete);
    EXPECT_THAT(seen, ElementsAre(GameStatus::Play, GameStatus::Complete));
    EXPECT_FALSE(gc->IsPlayable());
    auto statuses = harness.TraceOf("status");
    // The trace holds one entry from the first frame and one for Complete; the repeated Complete
    // leaves none.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1]["status"], "Complete");
}

TEST_F(GameControllerTest, WritesTheStatusLinesOnlyWhileDebugLoggingIsOn) {
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
    Engine::Log::SetEnabled(false);
    GameController::SetTransition(Transition::None);
    GameController* gc = Boot(0);
    EXPECT_TRUE(lines.empty());
    Engine::Log::SetEnabled(true);
    gc->SetStatus(GameStatus::GameOver);
    // The sink captures the local list by reference, so it has to be removed before the test
    // returns.
    Engine::Log::SetSink({});
    EXPECT_THAT(lines, ElementsAre("GameStatus GameOver"));
}

TEST_F(GameControllerTest, ASecondControllerRemovesItself) {
    GameController::SetTransition(Transition::None);
    GameController* first = Boot(0);
    // The reference turns false once its object is gone, so it can still be tested after the frame
    // that removes the object.
    Engine::Ref<SceneObject> second = SceneObject::Create("Second");
    second->AddComponent<GameController>();
    harness.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameController::Instance(), first);
}

TEST(BackgroundChoice, ChangesEveryIntervalThenRepeatsOnlyTheLoopingEntries) {
    Tessera::Data::DataBg bg;
    bg.Interval = 2;
    bg.BgList.resize(3);
    bg.BgList[0].IsNoLoop = true;  // used in the first pass only
    // n = 3, k = 2: display numbers 0..5 walk the whole list, then entries 1 and 2 repeat.
    const int expected[] = {0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1};
    // Display 7 is step 7 / 2 = 3, just past the three entries, and (3 - 3) % 2 = 0 gives the
    // first looping entry, 1. Display 8 is step 4 and gives entry 2.
    for (int d = 0; d < 11; ++d) EXPECT_EQ(ResourceManager::BgIndex(bg, d), expected[d]) << "display " << d;
    // An interval of zero cannot serve as a divisor, so the answer is -1 and not an index.
    bg.Interval = 0;
    EXPECT_EQ(ResourceManager::BgIndex(bg, 3), -1) << "a catalogue that cannot choose picks nothing";
}

}  // namespace
