// The SDL_mixer back-end on SDL's silent "dummy" device: clips of both kinds decode into chunks and the
// players keep the same states as on the null back-end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;

namespace {

TEST(AudioSdlBackend, PlaysClipsOfBothKindsOnADeviceWithTheSameStates) {
    // The dummy device needs no sound hardware; a machine whose SDL lacks it skips the test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeOptions options;
    options.headless = false;
    options.dataDir = (std::filesystem::temp_directory_path() / "tessera-audio-sdl").string();
    Runtime runtime(options);
    AudioSystem& audio = runtime.Service<AudioSystem>();
    unsetenv("SDL_AUDIODRIVER");
    if (std::string(audio.BackendName()) != "sdl_mixer") GTEST_SKIP() << "no SDL dummy audio device here";

    auto* object = SceneObject::Create("Speakers");
    auto* click = object->AddComponent<SoundPlayer>();
    click->SetClip(AudioClip::Load(runtime, "Sounds/Click"));
    auto* tone = object->AddComponent<SoundPlayer>();
    tone->SetClip(AudioClip::Load(runtime, "Sounds/Tone"));
    tone->SetLoop(true);
    click->Play();
    tone->Play();
    tone->Pause();
    for (int i = 0; i < 12; ++i) runtime.Frame();
    EXPECT_FALSE(click->IsPlaying()) << "a 0.1 s click has ended after 0.2 s";
    EXPECT_EQ(tone->State(), PlaybackState::Paused);
    tone->UnPause();
    runtime.Frame();
    EXPECT_TRUE(tone->IsPlaying());
}

}  // namespace
