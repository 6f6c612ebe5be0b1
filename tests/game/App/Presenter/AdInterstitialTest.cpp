// The completion counter a scene may hold: every completion counts down the saved count and, at 0, starts
// it again at the interval and writes the save at once.
#include <gmock/gmock.h>

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Presenter/AdInterstitial.h"
#include "game/Data/DataSystem.h"
#include "tests/game/Support/DesignerFields.h"

using namespace Tessera::App;
using Engine::SceneObject;
using Manager::GameStatus;

namespace {

// A counter is driven through changes of the game status, and the tests watch the saved count and
// the number of save writes. The counter looks for the game controller on its first frame, so the
// controller has to exist before the first step for completions to count. The transition is None
// during a test and goes back to Top afterwards, since it is static and shared with other tests.
class AdInterstitialCounter : public ::testing::Test {
protected:
    AdInterstitialCounter() { Manager::GameController::SetTransition(Manager::GameController::TransitionType::None); }
    ~AdInterstitialCounter() override { Manager::GameController::SetTransition(Manager::GameController::TransitionType::Top); }
    // The trace keeps growing for the whole test, so a caller takes a number beforehand and
    // compares against it.
    int Writes() const {
        int n = 0;
        for (auto& e : harness.TraceOf("save"))
            if (e["op"] == "write") ++n;
        return n;
    }
    Engine::Testing::Harness harness;
    Tessera::Data::DataSystem system;
};

TEST_F(AdInterstitialCounter, CountsEveryCompletionAndSavesWhenItStartsAgain) {
    auto* save = SceneObject::Create("Save")->AddComponent<Manager::SaveManager>();
    auto* gc = SceneObject::Create("GameController")->AddComponent<Manager::GameController>();
    auto* counter = SceneObject::Create("Counter")->AddComponent<Presenter::AdInterstitial>();
    GameTest::SetRef(counter, "_DataSystem", &system);
    // Starting from 2, the first completion leaves 1 and writes nothing; the second reaches 0,
    // which becomes the interval and causes one write.
    save->Game().Ad().InterstitialCount = 2;
    harness.Step();
    const int before = Writes();
    gc->SetStatus(GameStatus::Complete);
    EXPECT_EQ(save->Game().Ad().InterstitialCount, 1);
    EXPECT_EQ(Writes(), before) << "no save while counting down";
    // Going back to Play makes the next Complete a fresh change of status.
    gc->SetStatus(GameStatus::Play);
    gc->SetStatus(GameStatus::Complete);
    EXPECT_EQ(save->Game().Ad().InterstitialCount, system.AdInterstitialInterval);
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_FALSE(Manager::UIManager::IsAds()) << "the counter never sets the pacing flag";
}

TEST_F(AdInterstitialCounter, WithoutAGameControllerItCountsNothing) {
    auto* save = SceneObject::Create("Save")->AddComponent<Manager::SaveManager>();
    auto* counter = SceneObject::Create("Counter")->AddComponent<Presenter::AdInterstitial>();
    GameTest::SetRef(counter, "_DataSystem", &system);
    harness.Step();
    // A controller made after the counter's first frame is not watched.
    auto* gc = SceneObject::Create("GameController")->AddComponent<Manager::GameController>();
    harness.Step();
    gc->SetStatus(GameStatus::Complete);
    // The count was never set here, so 0 is its starting value; a completion that was counted
    // would have replaced it with the interval.
    EXPECT_EQ(save->Game().Ad().InterstitialCount, 0);
}

TEST_F(AdInterstitialCounter, TheCountEndsWithTheCounter) {
    auto* save = SceneObject::Create("Save")->AddComponent<Manager::SaveManager>();
    auto* gc = SceneObject::Create("GameController")->AddComponent<Manager::GameController>();
    auto* counter = SceneObject::Create("Counter")->AddComponent<Presenter::AdInterstitial>();
    GameTest::SetRef(counter, "_DataSystem", &system);
    save->Game().Ad().InterstitialCount = 5;
    harness.Step();
    // The counter is removed at once, before the completion; had it still been listening, the
    // count would be 4.
    harness.GetRuntime().DestroyNow(counter->Object());
    gc->SetStatus(GameStatus::Complete);
    EXPECT_EQ(save->Game().Ad().InterstitialCount, 5);
}

}  // namespace
