// The game's sound manager: the saved sound settings taken at creation (and only then), the typed ids,
// and the one the boot scene ships with, which outlives the load of the stage scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/SceneObject.h"
#include "game/App/Manager/SoundManager.h"
#include "tests/game/Support/DesignerFields.h"
#include "tests/game/Support/SaveFixture.h"

using namespace GameTest;
using Tessera::App::Manager::SoundManager;
using Se = SoundManager::Se;
using Bgm = SoundManager::Bgm;

namespace {

// The checks cover when a sound manager takes the saved settings and which sounds it then agrees
// to play. A helper builds a manager with its pools filled while its object is inactive, so they
// are in place when it first becomes active. Fixture tests start the game twice: one start writes
// the settings, and the next loads them and gets the manager. The plain tests use a bare harness,
// with either no save manager or the shipped boot scene.
SoundManager* MakeManager() {
    Engine::SceneObject* o = Engine::SceneObject::Create("SoundManager");
    o->SetActive(false);
    auto* m = o->AddComponent<SoundManager>();
    SetField(m, "_PoolBgm", nlohmann::json::parse(R"([{"Clip": "Sounds/Music"}])"));
    SetField(m, "_PoolSe", nlohmann::json::parse(R"([{"Clip": "Sounds/Decide"}, {"Clip": "Sounds/Cancel"}])"));
    o->SetActive(true);
    return m;
}

class SoundManagerTest : public SaveFixture {
protected:
    // A start whose saved settings are `se` and `bgm`, with a sound manager made after the save manager.
    Start BootWith(bool se, bool bgm) {
        {
            // The inner braces end this first start before the next one begins, so the settings
            // can reach the second only through the save.
            Start first = Boot();
            first.save->Config().IsSe = se;
            first.save->Config().IsBgm = bgm;
            first.save->Save();
        }
        Start s = Boot();
        manager = MakeManager();
        return s;
    }
    // BootWith replaces it each time, so a test keeps the returned Start in scope for as long as
    // it uses the manager.
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, TheSavedSettingsAreAppliedAtCreation) {
    struct Case {
        bool se, bgm;
    };
    // All four pairs are tried to show that the two switches do not affect each other: with IsSe
    // false and IsBgm true, PlaySe gives -1 while the music volume stays 1.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "IsSe " << c.se << " IsBgm " << c.bgm);
        Start s = BootWith(c.se, c.bgm);
        EXPECT_EQ(manager->IsDisableSe(), !c.se);
        EXPECT_FLOAT_EQ(manager->BgmConfigVolume(), c.bgm ? 1.0f : 0.0f);
        EXPECT_EQ(manager->PlaySe(Se::Decide), c.se ? 0 : -1);
        manager->PlayBgm(Bgm{0}, 1);
        s.harness->StepSeconds(1.2);
        const Engine::SoundPlayer* music = (*manager->BgmPlayers(0))[0].Get();
        EXPECT_TRUE(music->IsPlaying()) << "music off still plays, unheard";
        EXPECT_FLOAT_EQ(music->Volume(), c.bgm ? 1.0f : 0.0f);
    }
}

TEST_F(SoundManagerTest, SettingsChangedAfterCreationWaitForTheNextStart) {
    Start s = BootWith(true, true);
    // Both switches are flipped on the live settings and a frame is run, so a manager that read
    // them again would fail the two checks below.
    s.save->Config().IsBgm = false;
    s.save->Config().IsSe = false;
    s.harness->Step();
    EXPECT_FLOAT_EQ(manager->BgmConfigVolume(), 1.0f);
    EXPECT_EQ(manager->PlaySe(Se::Cancel), 0);
}

TEST(SoundManager, WithoutASaveManagerEverythingIsOnAndWithoutItselfInstanceIsNone) {
    Engine::Testing::Harness harness;
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager* m = MakeManager();
    EXPECT_EQ(SoundManager::Instance(), m);
    EXPECT_FALSE(m->IsDisableSe());
    EXPECT_FLOAT_EQ(m->BgmConfigVolume(), 1.0f);
    EXPECT_EQ(m->PlaySe(Se::Decide), 0);
    EXPECT_EQ(m->PlaySe(Se::Cancel), 0);
    EXPECT_TRUE(m->IsPlayingSe(Se::Decide, 0));
    // Only Decide is stopped; Cancel also used player 0 and goes on, because each id has players
    // of its own.
    m->StopSe(Se::Decide, 0);
    EXPECT_FALSE(m->IsPlayingSe(Se::Decide, 0));
    EXPECT_TRUE(m->IsPlayingSe(Se::Cancel, 0));
}

TEST(SoundManager, TheBootSceneShipsOneThatOutlivesTheStageLoad) {
    Engine::Testing::Harness harness;
    harness.LoadScene("Boot");
    harness.Step(5);
    ASSERT_NE(harness.GetRuntime().Scenes().ActiveScene(), nullptr);
    SoundManager* m = SoundManager::Instance();
    ASSERT_NE(m, nullptr);
    for (Se id : {Se::Decide, Se::Cancel}) {
        SCOPED_TRACE(static_cast<int>(id));
        Engine::SoundPlayer* player = (*m->SePlayers(static_cast<int>(id)))[0].Get();
        ASSERT_NE(player->Clip(), nullptr);
        EXPECT_LT(player->Clip()->Length(), 1.0f) << "an interface sound is short";
        EXPECT_EQ(m->PlaySe(id), 0);
    }
    // Decide was started in the loop above and no frame has run since, so a second request is
    // turned down with -1.
    EXPECT_EQ(m->PlaySe(Se::Decide), -1);
    Engine::SoundPlayer* music = (*m->BgmPlayers(0))[0].Get();
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_GE(music->Clip()->Length(), 20.0f);
    EXPECT_LE(music->Clip()->Length(), 40.0f);
    // The stage scene starts its music.
    harness.StepSeconds(1.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(music->Volume(), 0.9f);
}

}  // namespace
