// The sound system as the game drives it, frame by frame: music slots and their cross-fades, the music
// switch, pausing, and sound effects that are dropped rather than cut off; also the ids outside the pools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/Core/SoundSystem.h"
#include "tests/game/Support/DesignerFields.h"

using Engine::SoundPlayer;
using Tessera::Core::SoundSystem;
using Fade = SoundSystem::VolumeFade;

namespace {

// Ids are positions in the _PoolBgm list that Make sets, so 3 and up lie outside it. C is the
// entry marked as not looping.
constexpr int A = 0, B = 1, C = 2;            // music ids
// Positions in _PoolSe: Decide has one player, Pair has two through its Num, and Hum loops, so it
// sounds until it is stopped.
constexpr int Decide = 0, Pair = 1, Hum = 2;  // sound effect ids

class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() { sound = Make(); }

    // Three looping tracks; a single click, a pair of them, and a sound that loops on its own.
    SoundSystem* Make(const char* name = "Sound") {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        // The object stays inactive until both pools are filled in, because the system builds its
        // players from them once it becomes active.
        o->SetActive(false);
        auto* s = o->AddComponent<SoundSystem>();
        GameTest::SetField(s, "_PoolBgm", nlohmann::json::parse(R"([
            {"Clip": "Sounds/Music"}, {"Clip": "Sounds/Tone"}, {"Clip": "Sounds/Click", "IsLoop": false}])"));
        GameTest::SetField(s, "_PoolSe", nlohmann::json::parse(R"([
            {"Clip": "Sounds/Decide"}, {"Clip": "Sounds/Decide", "Num": 2}, {"Clip": "Sounds/Tone", "IsLoop": true}])"));
        o->SetActive(true);
        return s;
    }

    // Takes the first player of the pool, the one each music has. BgmPlayers gives null on a
    // system that built nothing, so use this with the fixture's own system and ids 0 to 2.
    SoundPlayer* Music(int id) { return (*sound->BgmPlayers(id))[0].Get(); }
    SoundPlayer* Source(int slot) { return sound->Slot(slot).Source.Get(); }

    Engine::Testing::Harness harness;
    SoundSystem* sound = nullptr;
};

TEST_F(SoundSystemTest, CreationBuildsEveryPlayerSilentWithMusicAlwaysLooping) {
    Engine::SceneObject* bgm = sound->Object()->Find("Bgm");
    Engine::SceneObject* se = sound->Object()->Find("Se");
    ASSERT_TRUE(bgm && se);
    EXPECT_EQ(bgm->GetComponents<SoundPlayer>().size(), 3u);
    // One player for Decide, two for Pair and one for Hum: 1 + 2 + 1 = 4.
    EXPECT_EQ(se->GetComponents<SoundPlayer>().size(), 4u);
    harness.Step(2);
    for (auto* p : bgm->GetComponents<SoundPlayer>()) {
        EXPECT_FALSE(p->IsPlaying()) << "nothing plays on start";
        EXPECT_TRUE(p->Loop()) << "music loops whatever its pool says";
    }
    EXPECT_FALSE((*sound->SePlayers(Decide))[0]->Loop());
    EXPECT_TRUE((*sound->SePlayers(Hum))[0]->Loop());
    EXPECT_EQ(sound->PlayingBgm(), SoundSystem::InvalidId);
    EXPECT_EQ(sound->CurrentBgmIndex(), 0);
}

TEST_F(SoundSystemTest, ASecondSystemRemovesItselfAndBuildsNothing) {
    SoundSystem* second = Make("Second");
    // The Ref turns false once the object is gone, while the raw pointer second must not be used
    // after the step.
    Engine::Ref<Engine::SceneObject> duplicate = second->Object();
    EXPECT_EQ(second->BgmPlayers(A), nullptr);
    EXPECT_EQ(duplicate->ChildCount(), 0u);
    harness.Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SoundSystem::Instance(), sound);
}

TEST_F(SoundSystemTest, ARootSystemSurvivesASceneLoad) {
    harness.LoadScene("RenderTest");
    EXPECT_EQ(SoundSystem::Instance(), sound);
    EXPECT_EQ(sound->PlaySe(Decide), 0);
}

// The slot index runs 0, 1, 0, 1: A goes into slot 1, B into slot 0, and C back into slot 1, where
// A is still fading. With two slots, at most one old music can fade out beside the new one.
TEST_F(SoundSystemTest, ThreeQuickChangesAlternateSlotsAndStopTheOldestAtOnce) {
    sound->PlayBgm(A, 1);
    EXPECT_EQ(sound->CurrentBgmIndex(), 1) << "the slot advances before its first use";
    EXPECT_EQ(Source(1), Music(A));
    EXPECT_EQ(sound->Slot(1).VolFade, Fade::In);
    harness.Step(6);

    sound->PlayBgm(B, 1);
    EXPECT_EQ(sound->CurrentBgmIndex(), 0);
    EXPECT_EQ(Source(0), Music(B));
    EXPECT_EQ(sound->Slot(0).VolFade, Fade::In);
    EXPECT_EQ(sound->Slot(1).VolFade, Fade::Out);
    harness.Step(6);
    EXPECT_TRUE(Music(A)->IsPlaying()) << "still fading out";

    sound->PlayBgm(C, 1);
    EXPECT_EQ(sound->CurrentBgmIndex(), 1);
    EXPECT_EQ(Source(1), Music(C));
    EXPECT_FALSE(Music(A)->IsPlaying()) << "the music of two changes ago stops at once";
    EXPECT_TRUE(Music(B)->IsPlaying());
    EXPECT_EQ(sound->Slot(0).VolFade, Fade::Out);
    EXPECT_EQ(sound->PlayingBgm(), C);

    harness.StepSeconds(1.05);
    EXPECT_FALSE(Music(B)->IsPlaying());
    EXPECT_TRUE(Music(C)->IsPlaying());
    EXPECT_FLOAT_EQ(Music(C)->Volume(), 1.0f);
    EXPECT_EQ(sound->Slot(1).VolFade, Fade::None);
}

TEST_F(SoundSystemTest, ACrossFadeFollowsTheCurveBothWays) {
    sound->PlayBgm(A, 0);
    harness.Step();
    sound->PlayBgm(B, 1);
    EXPECT_FLOAT_EQ(Music(B)->Volume(), 0.0f) << "a fade-in starts silent";
    // A quarter of the one-second fade on the default curve: B is at 0.25 and A at 1 - 0.25 =
    // 0.75.
    harness.StepSeconds(0.25);
    EXPECT_NEAR(Music(B)->Volume(), 0.25f, 0.02f);
    EXPECT_NEAR(Music(A)->Volume(), 0.75f, 0.02f);

    // An ease in and out: a quarter of the way the volume is well under a quarter.
    GameTest::SetField(sound, "_BgmCurve", nlohmann::json::parse("[[0, 0, 0, 0], [1, 1, 0, 0]]"));
    sound->PlayBgm(C, 2);
    // Half a second of two is again a quarter of the way. With flat tangents the curve gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.156, and the music going out gets 1 - 0.156 = 0.844, although B
    // had only risen to about 0.25 before this change.
    harness.StepSeconds(0.5);
    EXPECT_NEAR(Music(C)->Volume(), 0.156f, 0.02f);
    EXPECT_NEAR(Music(B)->Volume(), 0.844f, 0.02f);
}

TEST_F(SoundSystemTest, TheMusicPlayingIsNotRestartedEvenWithAnotherFadeTime) {
    sound->PlayBgm(A, 0.5f);
    harness.StepSeconds(1);
    const float heard = Music(A)->Time();
    sound->PlayBgm(A, 0);
    sound->PlayBgm(A, 3);
    harness.Step();
    EXPECT_GT(Music(A)->Time(), heard);
    EXPECT_EQ(sound->CurrentBgmIndex(), 1);
    EXPECT_EQ(sound->Slot(1).VolFade, Fade::None);
    EXPECT_FLOAT_EQ(Music(A)->Volume(), 1.0f);
}

// No frame is stepped here: with a fade time of 0 PlayBgm itself sets the volume, starts the new
// music and stops the old one.
TEST_F(SoundSystemTest, WithoutAFadeTheChangeIsImmediate) {
    sound->PlayBgm(A, 0);
    EXPECT_FLOAT_EQ(Music(A)->Volume(), 1.0f);
    EXPECT_TRUE(Music(A)->IsPlaying());
    sound->PlayBgm(B, 0);
    EXPECT_FALSE(Music(A)->IsPlaying());
    EXPECT_TRUE(Music(B)->IsPlaying());
}

TEST_F(SoundSystemTest, AnInstantChangeOntoAFadingSlotIsNotFadedOutWithIt) {
    sound->PlayBgm(A, 1);
    sound->PlayBgm(B, 1);  // A fades out in slot 1
    sound->PlayBgm(C, 0);  // into slot 1, over that fade
    // Longer than the one second A's fade-out would have needed. If that fade stayed on slot 1, it
    // would have silenced and stopped C by now.
    harness.StepSeconds(1.5);
    EXPECT_TRUE(Music(C)->IsPlaying());
    EXPECT_FLOAT_EQ(Music(C)->Volume(), 1.0f);
}

TEST_F(SoundSystemTest, StoppingTheCurrentMusicLetsTheSameMusicStartAgain) {
    sound->PlayBgm(A, 0);
    harness.Step();
    // InvalidId stands for the music now current. The stop must also clear PlayingBgm, or the next
    // PlayBgm(A) would count as a request for music already playing and do nothing.
    sound->StopBgm(SoundSystem::InvalidId, 0);
    EXPECT_FALSE(Music(A)->IsPlaying());
    EXPECT_EQ(sound->PlayingBgm(), SoundSystem::InvalidId);
    sound->PlayBgm(A, 0);
    EXPECT_TRUE(Music(A)->IsPlaying());
    EXPECT_EQ(sound->PlayingBgm(), A);

    // Started again while its own fade-out still runs: the old fade must not stop it when it ends.
    sound->StopBgm(SoundSystem::InvalidId, 1);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(Music(A)->IsPlaying()) << "a fade-out plays on to its end";
    // Each music has a single player, so the fade-out still running and the new fade-in concern
    // the same one. The 1.5 seconds that follow outlast both fades.
    sound->PlayBgm(A, 1);
    harness.StepSeconds(1.5);
    EXPECT_TRUE(Music(A)->IsPlaying());
    EXPECT_FLOAT_EQ(Music(A)->Volume(), 1.0f);
}

TEST_F(SoundSystemTest, MusicOffStillPlaysAndAdvancesAtVolumeZero) {
    sound->SetSoundSetting(true, false);
    sound->PlayBgm(B, 0);
    harness.Step();
    EXPECT_FLOAT_EQ(Music(B)->Volume(), 0.0f);
    sound->PlayBgm(A, 0.5f);
    // Checked on each frame, since a fade that wrote its curve value for a moment would be missed
    // by a check at the end. The playing time found below shows that the loop lasts longer than
    // the 0.5 second fade.
    for (int i = 0; i < 40; ++i) {
        harness.Step();
        ASSERT_FLOAT_EQ(Music(A)->Volume(), 0.0f) << "frame " << i;
        ASSERT_FLOAT_EQ(Music(B)->Volume(), 0.0f) << "frame " << i;
    }
    EXPECT_TRUE(Music(A)->IsPlaying());
    EXPECT_GT(Music(A)->Time(), 0.5f);
    EXPECT_EQ(sound->PlayingBgm(), A);

    sound->SetSoundSetting(true, true);
    EXPECT_FLOAT_EQ(Music(A)->Volume(), 0.0f) << "the switch reaches the volume at the next update";
    harness.Step();
    EXPECT_FLOAT_EQ(Music(A)->Volume(), 1.0f);
}

TEST_F(SoundSystemTest, PauseHoldsTheCurrentMusicSilentWhileItsFadeGoesOn) {
    sound->PauseBgm();  // nothing playing: nothing to hold
    sound->PlayBgm(A, 0);
    harness.Step();
    sound->PlayBgm(B, 1);
    sound->PauseBgm();
    EXPECT_EQ(Music(B)->State(), Engine::PlaybackState::Paused);
    EXPECT_TRUE(Music(A)->IsPlaying()) << "only the current slot pauses";
    harness.StepSeconds(1.2);
    EXPECT_EQ(sound->Slot(0).VolFade, Fade::None) << "the fade timer runs on while paused";
    EXPECT_FLOAT_EQ(Music(B)->Volume(), 0.0f) << "a paused player does not count as sounding";
    const float at = Music(B)->Time();
    harness.Step(10);
    EXPECT_FLOAT_EQ(Music(B)->Time(), at);

    sound->ResumeBgm();
    EXPECT_TRUE(Music(B)->IsPlaying());
    harness.Step();
    EXPECT_FLOAT_EQ(Music(B)->Volume(), 1.0f);

    // Stop at once, start A, then fade it out: A still sounds but is no longer the current music,
    // so PauseBgm finds nothing to hold.
    sound->StopBgm(SoundSystem::InvalidId, 0);
    sound->PlayBgm(A, 0);
    sound->StopBgm(SoundSystem::InvalidId, 1);
    sound->PauseBgm();
    EXPECT_TRUE(Music(A)->IsPlaying()) << "with no music current, a fading slot is not paused";
}

TEST_F(SoundSystemTest, ASecondEffectWhileTheFirstSoundsIsDropped) {
    // PlaySe returns the index of the player it started within the pool, or -1 when it started
    // none.
    EXPECT_EQ(sound->PlaySe(Decide), 0);
    harness.Step(3);
    EXPECT_TRUE(sound->IsPlayingSe(Decide, 0));
    EXPECT_EQ(sound->PlaySe(Decide), -1) << "dropped, not stolen";
    const float at = (*sound->SePlayers(Decide))[0]->Time();
    EXPECT_GT(at, 0.0f) << "the first one was not restarted";
    harness.StepSeconds(0.5);
    EXPECT_FALSE(sound->IsPlayingSe(Decide, 0));
    EXPECT_EQ(sound->PlaySe(Decide), 0);
}

TEST_F(SoundSystemTest, APoolPlaysAsManyCopiesAsItHasPlayers) {
    EXPECT_EQ(sound->PlaySe(Pair), 0);
    EXPECT_EQ(sound->PlaySe(Pair), 1);
    EXPECT_EQ(sound->PlaySe(Pair), -1);
    sound->StopSe(Pair, 0);
    EXPECT_FALSE(sound->IsPlayingSe(Pair, 0));
    EXPECT_TRUE(sound->IsPlayingSe(Pair, 1));
    EXPECT_EQ(sound->PlaySe(Pair), 0) << "the first idle player in list order";
}

TEST_F(SoundSystemTest, IdsAndIndexesOutsideThePoolsDoNothing) {
    struct Case {
        int id, index;
    };
    // Ids 0 to 2 exist, so 3 is the first one past the end; Decide has one player and Pair two, so
    // indexes 1 and 2 are the first ones past theirs.
    for (Case c : {Case{-1, 0}, Case{3, 0}, Case{99, 0}, Case{Decide, -1}, Case{Decide, 1}, Case{Pair, 2}}) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " index " << c.index);
        EXPECT_FALSE(sound->IsPlayingSe(c.id, c.index));
        sound->StopSe(c.id, c.index);
    }
    EXPECT_EQ(sound->PlaySe(SoundSystem::InvalidId), -1);
    EXPECT_EQ(sound->PlaySe(3), -1);
    EXPECT_EQ(sound->PlaySe(-7), -1);

    sound->PlayBgm(A, 0);
    // Neither an unknown id nor InvalidId may disturb the music: PlayBgm with InvalidId is not a
    // way to stop it.
    sound->PlayBgm(SoundSystem::InvalidId, 0);
    sound->PlayBgm(7, 0);
    sound->StopBgm(5, 0);
    harness.Step();
    EXPECT_EQ(sound->PlayingBgm(), A);
    EXPECT_TRUE(Music(A)->IsPlaying());
}

TEST_F(SoundSystemTest, EffectsOffPlayNothingAndLeaveSoundingOnesAlone) {
    EXPECT_EQ(sound->PlaySe(Hum), 0);
    sound->SetSoundSetting(false, true);
    EXPECT_TRUE(sound->IsDisableSe());
    EXPECT_EQ(sound->PlaySe(Decide), -1);
    EXPECT_FALSE(sound->IsPlayingSe(Decide, 0));
    // With effects off StopSe is ignored too, so Hum goes on. A loop does not end by itself, so
    // the same call takes effect only after effects are switched on again.
    sound->StopSe(Hum, 0);
    harness.StepSeconds(1);
    EXPECT_TRUE(sound->IsPlayingSe(Hum, 0)) << "a looping effect started before goes on";
    sound->SetSoundSetting(true, true);
    sound->StopSe(Hum, 0);
    EXPECT_FALSE(sound->IsPlayingSe(Hum, 0));
}

}  // namespace
