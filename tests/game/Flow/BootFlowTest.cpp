/*
 * Boots the real content and checks what it leaves behind: save files, active scene, game status,
 * log lines, manager instances and the first background. CaptureBoot runs that boot with the debug
 * log switched on or off and hands back the lines logged meanwhile; the other tests call Boot
 * directly. The order of steps is read from frame numbers in the harness's trace, and survival
 * over a reload from instance pointers taken before and after it.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "FlowFixture.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "engine/Render/Texture.h"
#include "game/App/Manager/ResourceManager.h"
#include "game/App/Manager/SaveManager.h"
#include "game/App/Manager/SceneManager.h"
#include "game/Core/FadeManager.h"

using namespace Tessera;
using App::Manager::GameController;
using App::Manager::GameStatus;
using ::testing::Contains;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

class BootFlow : public FlowSupport::FlowTest {
protected:
    std::vector<std::string> CaptureBoot(bool logOn) {
        std::vector<std::string> lines;
        Engine::Log::SetSink([&](Engine::Log::Level, std::string_view l) { lines.emplace_back(l); });
        // Set before Boot, so the boot under test already runs with it.
        Rt().GetSettings().Set("log", "debug", logOn);
        Boot();
        // The sink refers to the local vector, so it has to go before this function returns.
        Engine::Log::SetSink({});
        // The switch outlives this runtime, so it is turned back on for the tests that follow.
        Engine::Log::SetEnabled(true);
        return lines;
    }
};

TEST_F(BootFlow, AnEmptyDataFolderGetsBothSaveFilesAndTheFirstStageStartsInPlay) {
    const fs::path dir = harness->DataDir();
    ASSERT_FALSE(fs::exists(dir / "game.bin"));
    const auto lines = CaptureBoot(false);
    EXPECT_TRUE(fs::exists(dir / "game.bin"));
    EXPECT_TRUE(fs::exists(dir / "system.bin"));
    EXPECT_EQ(ActiveScene(), "Stage");
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Status(), GameStatus::Play);
    EXPECT_THAT(lines, Not(Contains("GameStatus Play"))) << "debug lines are off after boot";
    // The files were written while the save manager was created, before the stage opened.
    const auto& events = harness->TraceEvents();
    // The first write is kept and -1 means none; without the check for at least 0, a missing write
    // would pass the comparison as earlier than the stage.
    long saveFrame = -1, stageFrame = -1;
    for (auto& e : events) {
        if (e["event"] == "save" && e["op"] == "write" && saveFrame < 0) saveFrame = e["frame"];
        if (e["event"] == "stage.open") stageFrame = e["frame"];
    }
    EXPECT_GE(saveFrame, 0);
    EXPECT_LT(saveFrame, stageFrame);
}

TEST_F(BootFlow, TheLogSwitchKeepsTheStatusLines) {
    const auto lines = CaptureBoot(true);
    EXPECT_THAT(lines, Contains("GameStatus Init"));
    EXPECT_THAT(lines, Contains("GameStatus Play"));
}

TEST_F(BootFlow, ManagersSurviveTheStageReloadAndAreNotDuplicated) {
    Boot();
    auto* save = App::Manager::SaveManager::Instance();
    auto* fade = Core::FadeManager::Instance();
    auto* scenes = App::Manager::SceneManager::Instance();
    ASSERT_TRUE(save && fade && scenes);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<GameController> firstController = GameController::Instance();
    App::Manager::SceneManager::Instance()->Reload();
    harness->Step(2);
    EXPECT_EQ(App::Manager::SaveManager::Instance(), save);
    EXPECT_EQ(Core::FadeManager::Instance(), fade);
    EXPECT_EQ(App::Manager::SceneManager::Instance(), scenes);
    EXPECT_FALSE(firstController) << "the controller is recreated with the stage scene";
    ASSERT_NE(GameController::Instance(), nullptr);
    // The reload replaces the entry in the list and does not stack a second one.
    EXPECT_EQ(scenes->SceneList(), std::vector<std::string>{"Stage"});
}

TEST_F(BootFlow, TheFirstStageShowsTheFirstBackground) {
    Boot();
    auto* resources = App::Manager::ResourceManager::Instance();
    ASSERT_NE(resources, nullptr);
    Engine::Texture* bg = resources->GetStageTex();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Width(), 360);
    EXPECT_EQ(resources->GetStageTex(), bg) << "chosen once per scene";
}

}  // namespace
