// Sound players on the headless (null) back-end: the play/pause/stop state machine, clips ending on their
// own on real time, application pause, volume reaching the output, and players going away.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Drives sound players through a harness whose audio has no device, and checks their state, their
// position and the calls that reach the output. Players are made by NewPlayer, time moves only
// when a test steps the harness, and the tone's known length decides how far to step. Tests that
// care about the output first swap in a recording back-end, which appends a line of text per call
// to the fixture's list; that has to happen before Play, or the start is not recorded.
constexpr float kToneSeconds = 0.5f;  // content/Sounds/Tone.ogg

class SoundPlayerTest : public ::testing::Test {
protected:
    // The clip is set after the component has been added, so the player is still stopped when
    // returned; the empty row of the state table depends on this.
    SoundPlayer* NewPlayer(const std::string& clip = "Sounds/Tone", bool loop = false) {
        auto* player = SceneObject::Create("Speaker")->AddComponent<SoundPlayer>();
        player->SetClipPath(clip);
        player->SetLoop(loop);
        return player;
    }
    AudioSystem& Audio() { return harness.GetRuntime().Service<AudioSystem>(); }
    // Defined further down, where RecordingBackend is a complete type.
    void RecordOutput();

    // What reached the recording back-end; declared first so it outlives the runtime's teardown calls.
    std::vector<std::string> out;
    Testing::Harness harness;
};

TEST_F(SoundPlayerTest, HeadlessRunsUseTheNullBackend) { EXPECT_STREQ(Audio().BackendName(), "null"); }

TEST_F(SoundPlayerTest, StateFollowsTheActions) {
    struct Case {
        const char* actions;
        PlaybackState state;
    };
    const Case cases[] = {
        {"", PlaybackState::Stopped},
        {"play", PlaybackState::Playing},
        {"play pause", PlaybackState::Paused},
        {"play pause resume", PlaybackState::Playing},
        {"play stop", PlaybackState::Stopped},
        {"play pause stop", PlaybackState::Stopped},
        {"play stop resume", PlaybackState::Stopped},
        {"pause", PlaybackState::Stopped},
        {"resume", PlaybackState::Stopped},
        {"play resume", PlaybackState::Playing},
        {"play pause pause resume", PlaybackState::Playing},
        {"play pause play", PlaybackState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        // Looping keeps the clip from ending by itself during the steps, so the final state comes
        // from the actions alone.
        SoundPlayer* player = NewPlayer("Sounds/Tone", true);
        std::istringstream words(c.actions);
        // The step sits in the loop's increment, so one frame passes after each action. The row
        // without actions runs no frame.
        for (std::string a; words >> a; harness.Step()) {
            if (a == "play") player->Play();
            if (a == "pause") player->Pause();
            if (a == "resume") player->UnPause();
            if (a == "stop") player->Stop();
        }
        EXPECT_EQ(player->State(), c.state);
        EXPECT_EQ(player->IsPlaying(), c.state == PlaybackState::Playing);
        // Removes the row's object at once, so no player carries over into the next row.
        DestroyNow(player->Object());
    }
}

TEST_F(SoundPlayerTest, OneShotEndsAfterItsLengthAndALoopGoesOn) {
    SoundPlayer* once = NewPlayer("Sounds/Tone", false);
    SoundPlayer* loop = NewPlayer("Sounds/Tone", true);
    once->Play();
    loop->Play();
    // Stops at 0.45 s, just short of the end. The 0.1 s step further down crosses it, to 0.55 s.
    harness.StepSeconds(kToneSeconds - 0.05);
    EXPECT_TRUE(once->IsPlaying());
    // The bound of 0.4 s leaves room for the position moving in whole frames.
    EXPECT_GT(once->Time(), kToneSeconds - 0.1f);

    harness.StepSeconds(0.1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->State(), PlaybackState::Stopped);
    EXPECT_EQ(once->Time(), 0.0f);

    // The loop has now run 0.45 + 0.1 + 1.5 = 2.05 s, four full passes and a little more.
    harness.StepSeconds(3 * kToneSeconds);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_LT(loop->Time(), kToneSeconds) << "a loop wraps around";
}

TEST_F(SoundPlayerTest, SoundsRunOnRealTimeNotGameTime) {
    SoundPlayer* player = NewPlayer();
    player->Play();
    harness.GetRuntime().SetTimeScale(0);
    // 0.5 * 60 + 2 = 32 frames: thirty sixtieths cover the clip and two are spare. The time scale
    // is 0, so game time cannot be what ends it.
    harness.Step(static_cast<int>(kToneSeconds * 60) + 2);
    EXPECT_FALSE(player->IsPlaying()) << "a frozen game still hears its sounds end";
}

TEST_F(SoundPlayerTest, PausedPlayerHoldsItsPlaceAndPlayRestarts) {
    SoundPlayer* player = NewPlayer();
    player->Play();
    harness.Step(12);
    player->Pause();
    const float at = player->Time();
    // Twice the clip's length: if the pause did not hold, this one-shot would have ended.
    harness.StepSeconds(2 * kToneSeconds);
    EXPECT_EQ(player->Time(), at);
    EXPECT_EQ(player->State(), PlaybackState::Paused);

    player->UnPause();
    harness.Step(6);
    EXPECT_GT(player->Time(), at);
    player->Play();
    // Play on a player that is already under way starts over, and the position reads 0 before any
    // frame has run.
    EXPECT_EQ(player->Time(), 0.0f);
}

TEST_F(SoundPlayerTest, ApplicationPauseHoldsEverySoundAndResumeLeavesGamePausesAlone) {
    SoundPlayer* music = NewPlayer("Sounds/Tone", true);
    SoundPlayer* held = NewPlayer("Sounds/Tone", true);
    music->Play();
    held->Play();
    harness.Step(6);
    // Paused by the game before the application pause, so the resume further down must not wake
    // it.
    held->Pause();

    harness.GetRuntime().SendApplicationPause(true);
    // Taken after the pause was sent, so any later movement of the position would be an error.
    const float at = music->Time();
    harness.Step(10);
    EXPECT_EQ(music->Time(), at);
    EXPECT_TRUE(Audio().Paused());

    harness.GetRuntime().SendApplicationPause(false);
    harness.Step(3);
    EXPECT_GT(music->Time(), at);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(held->State(), PlaybackState::Paused);
}

TEST_F(SoundPlayerTest, DestroyingOrDisablingThePlayerSilencesIt) {
    SoundPlayer* destroyed = NewPlayer("Sounds/Tone", true);
    SoundPlayer* disabled = NewPlayer("Sounds/Tone", true);
    SoundPlayer* hidden = NewPlayer("Sounds/Tone", true);
    for (SoundPlayer* p : {destroyed, disabled, hidden}) p->Play();
    // Confirms that all three were sounding; without it the zero below would prove nothing.
    ASSERT_EQ(Audio().PlayingCount(), 3);

    Destroy(destroyed->Object());
    disabled->SetEnabled(false);
    hidden->Object()->SetActive(false);
    harness.Step();
    EXPECT_EQ(Audio().PlayingCount(), 0);
    EXPECT_FALSE(disabled->IsPlaying());
    // Enabled is checked by Play too, not just at the moment of disabling.
    disabled->Play();
    EXPECT_FALSE(disabled->IsPlaying()) << "a disabled player does not start";
}

TEST_F(SoundPlayerTest, PlayOnAwakeStartsWhenThePlayerIsEnabled) {
    auto* object = SceneObject::Create("Speaker");
    // Inactive from the start, so clips and flags can be set before the players are first enabled.
    // Activating the object is then what triggers play-on-awake, with no frame in between.
    object->SetActive(false);
    auto* player = object->AddComponent<SoundPlayer>();
    player->SetClipPath("Sounds/Click");
    auto* quiet = object->AddComponent<SoundPlayer>();
    quiet->SetClipPath("Sounds/Click");
    quiet->SetPlayOnAwake(false);
    object->SetActive(true);
    // Nothing set the flag on this player, so play-on-awake is on by default.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(SoundPlayerTest, AMissingClipLeavesThePlayerSilentAndIsLoggedOnce) {
    std::vector<std::string> errors;
    // The sink captures a local by reference and has to be reset before the test returns.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    SoundPlayer* player = NewPlayer("Sounds/Nowhere");
    player->Play();
    // The second Play hits the same missing clip but must not add a second error.
    player->Play();
    Log::SetSink({});
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Sounds/Nowhere"));
    EXPECT_THAT(errors[0], HasSubstr("Speaker"));
}

// Records what reaches the output, to see volumes and pauses applied at once and only where they belong.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    const char* Name() const override { return "recording"; }
    void Prepare(const AudioClip&) override {}
    void ReserveVoices(int) override {}
    void Start(int v, const AudioClip&, bool loop, float volume) override {
        Note("start", v, volume, loop ? " loop" : "");
    }
    void Stop(int v) override { Note("stop", v); }
    void Pause(int v) override { Note("pause", v); }
    void Resume(int v) override { Note("resume", v); }
    void SetVolume(int v, float volume) override { Note("volume", v, volume); }
    // Called when a looping voice wraps; the null-like recorder just notes it, since it produces
    // no sound that would need restarting.
    void LoopPassed(int v, const AudioClip&, float) override { Note("loop", v); }

private:
    // A negative volume means the call has none and is left out. Zero is still written, so muting
    // appears as "volume 0 0", where the first 0 is the voice.
    void Note(const char* what, int voice, float volume = -1, const char* extra = "") {
        std::ostringstream s;
        s << what << ' ' << voice;
        if (volume >= 0) s << ' ' << volume;
        log_.push_back(s.str() + extra);
    }
    std::vector<std::string>& log_;
};

void SoundPlayerTest::RecordOutput() { Audio().UseBackend(std::make_unique<RecordingBackend>(out)); }

TEST_F(SoundPlayerTest, VolumeMuteAndListenerReachTheOutputAtOnce) {
    RecordOutput();
    SoundPlayer* player = NewPlayer("Sounds/Tone", true);
    // Set before Play, so it causes no volume line of its own and arrives with the start.
    player->SetVolume(0.5f);
    player->Play();
    Audio().SetListenerVolume(0.5f);
    player->SetMute(true);
    player->SetMute(false);
    player->SetVolume(2.0f);
    // The output gets player volume times listener volume: 0.5 * 0.5 = 0.25, then 0 while muted,
    // 0.25 again, and 2.0 clamped to 1 gives 1 * 0.5 = 0.5.
    EXPECT_THAT(out, ElementsAre("start 0 0.5 loop", "volume 0 0.25", "volume 0 0", "volume 0 0.25", "volume 0 0.5"));
    EXPECT_EQ(player->Volume(), 1.0f) << "volume is clamped to 0..1";
}

TEST_F(SoundPlayerTest, OutputSeesPausesOnlyForPlayingVoices) {
    RecordOutput();
    SoundPlayer* a = NewPlayer("Sounds/Tone", true);
    SoundPlayer* b = NewPlayer("Sounds/Tone", true);
    a->Play();
    b->Play();
    b->Pause();
    // Drops the starts and b's own pause, leaving only what the application-wide pause causes.
    out.clear();
    Audio().SetPaused(true);
    a->UnPause();
    // b leaves its own pause while the whole system is held, so the output hears nothing yet;
    // "resume 1" comes only with SetPaused(false). For a, which was never paused itself, UnPause
    // changes nothing.
    b->UnPause();
    Audio().SetPaused(false);
    EXPECT_THAT(out, ElementsAre("pause 0", "resume 0", "resume 1"));
}

TEST_F(SoundPlayerTest, OneShotEndStopsTheOutputAndLoopsReportTheirWrap) {
    RecordOutput();
    NewPlayer("Sounds/Tone", false)->Play();
    NewPlayer("Sounds/Tone", true)->Play();
    // 0.55 s takes both voices past the end of the tone once: voice 0 stops and voice 1 wraps.
    harness.StepSeconds(kToneSeconds + 0.05);
    EXPECT_THAT(out, ElementsAre("start 0 1", "start 1 1 loop", "stop 0", "loop 1"));
}

}  // namespace
