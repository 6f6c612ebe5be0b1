// A scene's music component: in the frame after each enable it cross-fades the sound manager to its track,
// and without a sound manager it does nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/Core/SoundSystem.h"
#include "game/Utility/PlayBgm.h"
#include "tests/game/Support/DesignerFields.h"

using Tessera::Core::SoundSystem;
using Tessera::Utility::PlayBgm;

namespace {

class PlayBgmTest : public ::testing::Test {
protected:
    // The object stays inactive until the pool is set, so the component starts with both tracks in
    // place. The tests address them as ids 0 and 1.
    void MakeSound() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Sound");
        o->SetActive(false);
        sound = o->AddComponent<SoundSystem>();
        GameTest::SetField(sound, "_PoolBgm", nlohmann::json::parse(R"([{"Clip": "Sounds/Music"}, {"Clip": "Sounds/Tone"}])"));
        o->SetActive(true);
    }
    // The track is set while the object is inactive, so the first enable already sees it.
    PlayBgm* MakeScene(int bgm) {
        Engine::SceneObject* o = Engine::SceneObject::Create("SceneMusic");
        o->SetActive(false);
        auto* p = o->AddComponent<PlayBgm>();
        GameTest::SetField(p, "_Bgm", bgm);
        o->SetActive(true);
        return p;
    }
    // Dereferences `sound` unchecked, so MakeSound must have run first.
    Engine::SoundPlayer* Music(int id) { return (*sound->BgmPlayers(id))[0].Get(); }

    Engine::Testing::Harness harness;
    SoundSystem* sound = nullptr;
};

TEST_F(PlayBgmTest, StartsItsMusicInTheNextFrameWithAOneSecondFade) {
    MakeSound();
    MakeScene(1);
    EXPECT_EQ(sound->PlayingBgm(), SoundSystem::InvalidId) << "not at once";
    harness.Step();
    EXPECT_EQ(sound->PlayingBgm(), 1);
    EXPECT_EQ(sound->Slot(sound->CurrentBgmIndex()).FadeTimerMax, 1.0f);
    // Half of the one-second fade gives a volume near 0.5; the tolerance leaves room for frame
    // steps.
    harness.StepSeconds(0.5);
    EXPECT_NEAR(Music(1)->Volume(), 0.5f, 0.05f);
}

TEST_F(PlayBgmTest, EveryEnableAsksAgainAndTheTrackPlayingIsKept) {
    MakeSound();
    PlayBgm* scene = MakeScene(0);
    harness.StepSeconds(2);
    // The playback position after two seconds. A restart would drop it to almost zero, so a larger
    // value later proves the track played on.
    const float heard = Music(0)->Time();
    scene->SetEnabled(false);
    scene->SetEnabled(true);
    // The request comes in the frame after the enable, so the test has to step before it looks.
    harness.Step(2);
    EXPECT_GT(Music(0)->Time(), heard) << "the same music is not restarted";

    // Switches to track 1 without the component, so the next enable has a real change to make and
    // must bring track 0 back.
    sound->PlayBgm(1, 0);
    scene->SetEnabled(false);
    scene->SetEnabled(true);
    harness.Step(2);
    EXPECT_EQ(sound->PlayingBgm(), 0);
}

// MakeSound is not called, so `sound` stays null. Three steps go past the frame in which the
// request would be made, and the last check shows that the component creates no manager itself.
TEST_F(PlayBgmTest, WithoutASoundManagerNothingHappens) {
    MakeScene(0);
    harness.Step(3);
    EXPECT_EQ(SoundSystem::Instance(), nullptr);
}

}  // namespace
