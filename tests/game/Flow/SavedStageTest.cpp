/*
 * Starts the game on data folders prepared with chosen progress and checks which stage opens, what
 * is warned about and whether the correction is saved. Seed empties the folder and writes a save
 * through a SaveManager made by hand, Start puts a new runtime on the same folder, and Boot then
 * plays the start as usual. The folder is the only thing that carries progress from one runtime to
 * the next, so Seed has to come before Start, and Start before Boot.
 */
#include <gmock/gmock.h>

#include <functional>

#include "FlowFixture.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/SaveManager.h"
#include "tests/game/Support/TempFolder.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameData;
using App::Manager::GameMode;
using App::Manager::SaveManager;
using App::Scene::Stage;
using ::testing::HasSubstr;

namespace {

// The shipped catalogue holds normal stages 1 to 5 and bonus stages 101 and 102. Each case starts the game
// on a data folder whose save names a stage of its own.
class SavedStage : public FlowSupport::FlowTest {
protected:
    // Warnings and anything more severe are collected for the whole test, over every restart.
    void SetUp() override {
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level >= Engine::Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    // The runtime ends while the sink still works; then the sink is dropped, as it points into
    // this fixture.
    void TearDown() override {
        harness.reset();
        Engine::Log::SetSink({});
        Engine::Log::SetEnabled(true);
    }
    // Writes the save a previous run would have left.
    void Seed(const std::function<void(GameData&)>& edit) {
        // The old runtime goes before its folder is emptied, and the save is written in a new one
        // that has loaded no scene.
        harness.reset();
        dir.Clear();
        Start();
        auto* save = Engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
        edit(save->Game());
        save->Save();
    }
    // The folder is not cleared here, so a second Start finds what the previous run saved.
    void Start() {
        Engine::Testing::HarnessOptions o;
        o.dataDir = dir.String();
        Restart(o);
    }
    static void Played(GameData& g, std::initializer_list<int> numbers) {
        for (int no : numbers) g.GetStageData(GameMode::Normal, no).IsClear = true;
    }
    // Looked up on each call, because a reload replaces the stage scene and the driver in it.
    Stage* Driver() { return Rt().Scenes().GetSceneByName("Stage")->Find("Stage")->GetComponent<Stage>(); }

    GameTest::TempFolder dir{"tessera-saved-stage"};
    std::vector<std::string> warnings;
};

TEST_F(SavedStage, AStageTheCatalogueLacksOpensAPlayableOneSaysWhichAndSavesTheCorrection) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> save;
        int opens;
        const char* says;  // empty: nothing to correct
    };
    const std::vector<Case> cases = {
        {"a stage in the catalogue", [](GameData& g) { Played(g, {1, 2});
             // Stage 3 exists, so it opens as saved and nothing is logged.
             g.PlayingStageNo = 3; }, 3, ""},
        {"a bonus stage in the catalogue",
         [](GameData& g) {
             g.PlayingMode = GameMode::Bonus;
             g.BonusStageNo = 102;
             // The normal number is left alone while the bonus stage exists: 102 opens, not 4.
             g.PlayingStageNo = 4;
         }, 102, ""},
        {"a shrunk catalogue during the first pass", [](GameData& g) {
             Played(g, {1, 2});
             g.PlayingStageNo = 19;
         }, 3,
         "saved stage 19 is not in the catalogue: opening stage 3, the first stage not yet played"},
        {"a shrunk catalogue, every stage played",
         [](GameData& g) {
             // Stages 1 to 5 are all marked as played, so no unplayed one is left and the choice
             // falls to stage 1; the higher numbers are not in the catalogue.
             Played(g, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18});
             g.Round = 2;
             g.PlayingStageNo = 19;
         }, 1,
         "saved stage 19 is not in the catalogue: opening stage 1, the first stage"},
        {"a negative number", [](GameData& g) { g.PlayingStageNo = -4; }, 1,
         "saved stage -4 is not in the catalogue: opening stage 1"},
        {"a missing bonus number",
         [](GameData& g) {
             // The mode falls back to normal, where the saved stage 4 exists and opens.
             Played(g, {1, 2, 3});
             g.PlayingMode = GameMode::Bonus;
             g.BonusStageNo = 0;
             g.PlayingStageNo = 4;
         },
         4, "saved bonus stage 0 is not in the catalogue: skipping it for normal stage 4"},
        {"a missing bonus number before a missing stage",
         [](GameData& g) {
             // Both numbers are missing: the bonus stage is skipped first, then 70 is replaced by
             // 1, as nothing has been played.
             g.PlayingMode = GameMode::Bonus;
             g.BonusStageNo = 777;
             g.PlayingStageNo = 70;
         }, 1,
         "saved stage 70 is not in the catalogue: opening stage 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed(c.save);
        // Lines logged while seeding do not count, only those of the boot.
        warnings.clear();
        Start();
        Boot();
        GameController* gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->StageNo(), c.opens);
        EXPECT_NE(Driver()->LayoutInstance(), nullptr) << "the stage has its layout, so it can end";
        // A correction ends in normal mode, even where the save named a bonus stage.
        if (*c.says) {
            EXPECT_EQ(gc->Mode(), GameMode::Normal);
            EXPECT_THAT(warnings, testing::Contains(HasSubstr(c.says)));
        } else {
            // The message is only evaluated on failure, when there is a front element to show.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        }

        // The next start reads the corrected progress and has nothing left to correct.
        warnings.clear();
        // Without a Seed in between, this run reads what the boot above saved.
        Start();
        Boot();
        EXPECT_EQ(GameController::Instance()->StageNo(), c.opens);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

TEST_F(SavedStage, ARetryMarksTheNextLoadOnlyInANormalStage) {
    for (const GameMode mode : {GameMode::Normal, GameMode::Bonus}) {
        SCOPED_TRACE(mode == GameMode::Bonus ? "bonus" : "normal");
        Seed([mode](GameData& g) {
            g.PlayingMode = mode;
            // Only the bonus pass uses this number.
            g.BonusStageNo = 101;
        });
        Start();
        Boot();
        Driver()->OnReload();
        harness->Step(3);
        EXPECT_EQ(GameController::Instance()->Mode(), mode) << "the same stage again";
        EXPECT_EQ(Driver()->OpenedAsRetry(), mode == GameMode::Normal);
    }
}

}  // namespace
