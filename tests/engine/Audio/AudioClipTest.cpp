// Reading sound files: format and length of WAV and OGG clips, the per-path cache, and errors that name the file.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// Builds WAV files byte by byte, borrows a real Ogg file from the content folder, and checks what
// AudioClip::Load makes of them. The helpers produce byte strings; the fixture writes these into a
// scratch folder that serves as the harness's content root, and clips are then loaded by path
// without extension. Clips are cached per path for the runtime, so a test that needs a fresh load
// has to use a new name. Numbers go through LittleEndian because RIFF fields are stored low byte
// first: 8000 in two bytes becomes 0x40, 0x1f.
std::string LittleEndian(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// A PCM WAVE file of silence.
std::string WavBytes(int channels, int rate, int bits, int frames) {
    // Size of the sample data in bytes: 22050 frames of 2 channels at 16 bits give 88200.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bits / 8);
    // The RIFF size counts what follows the size field itself: 4 bytes of "WAVE", 24 of the fmt
    // chunk, 8 of the data chunk's header, then the samples.
    std::string s = "RIFF" + LittleEndian(36 + data, 4) + "WAVE";
    // The fmt body is 16 bytes: format 1 (PCM), channels, rate, bytes per second, bytes per frame
    // and bits per sample. For 44100 Hz, stereo, 16 bits the two derived values are 176400 and 4.
    s += "fmt " + LittleEndian(16, 4) + LittleEndian(1, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
         LittleEndian(rate * channels * bits / 8, 4) + LittleEndian(channels * bits / 8, 2) + LittleEndian(bits, 2);
    // 8-bit WAVE samples are unsigned, so silence is the midpoint 0x80; 16-bit samples are signed
    // and silent at zero.
    s += "data" + LittleEndian(data, 4) + std::string(data, bits == 8 ? '\x80' : '\0');
    return s;
}

// A file of the project's own content folder.
std::string ContentBytes(const std::string& path) {
    Testing::Harness project;
    std::ifstream in(project.GetRuntime().Assets().Resolve(path), std::ios::binary);
    // A file that could not be opened gives an empty string, not an error, so the caller has to
    // check the size.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A harness on a scratch content folder the test fills with sound files.
class AudioClipFiles : public ::testing::Test {
protected:
    AudioClipFiles() {
        // The folder carries the running test's name, so tests of this fixture do not see each
        // other's files.
        root = std::filesystem::temp_directory_path() /
               ("tessera-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Sounds");
        Testing::HarnessOptions o;
        o.contentRoot = root.string();
        harness = std::make_unique<Testing::Harness>(o);
    }
    ~AudioClipFiles() override {
        // The runtime goes before its content folder does; left to member destruction, it would
        // outlive the files.
        harness.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& bytes, const char* folder = "Sounds") {
        std::filesystem::create_directories(root / folder);
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be loaded at once. Writing the same name again replaces the content.
        std::ofstream(root / folder / name, std::ios::binary) << bytes;
    }
    AudioClip* Load(const std::string& path) { return AudioClip::Load(harness->GetRuntime(), path); }

    std::filesystem::path root;
    std::unique_ptr<Testing::Harness> harness;
};

TEST(AudioClip, ContentClipsReportTheirFormatAndLength) {
    struct Case {
        const char* path;
        int channels, frequency;
        std::int64_t samples;
    };
    const Case cases[] = {
        {"Sounds/Click", 1, 22050, 2205},
        {"Sounds/Tone", 1, 22050, 11025},
    };
    Testing::Harness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClip* clip = AudioClip::Load(harness.GetRuntime(), c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->AssetPath(), c.path);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_EQ(clip->Samples(), c.samples);
        // Length is samples over frequency: 2205 / 22050 is 0.1 s for the click, 11025 / 22050 is
        // 0.5 s for the tone.
        EXPECT_NEAR(clip->Length(), static_cast<double>(c.samples) / c.frequency, 1e-6);
    }
}

TEST(AudioClip, IsLoadedOncePerAssetPath) {
    Testing::Harness harness;
    AudioClip* first = AudioClip::Load(harness.GetRuntime(), "Sounds/Click");
    // Compares pointers: the second load must return the same object, not an equal one.
    EXPECT_EQ(AudioClip::Load(harness.GetRuntime(), "Sounds/Click"), first);
    EXPECT_NE(AudioClip::Load(harness.GetRuntime(), "Sounds/Tone"), first);
}

TEST_F(AudioClipFiles, WavLengthFollowsRateChannelsAndSampleSize) {
    struct Case {
        int channels, rate, bits, frames;
        float seconds;
    };
    const Case cases[] = {
        {1, 8000, 8, 2000, 0.25f},
        {2, 44100, 16, 22050, 0.5f},
        {2, 11025, 8, 11025, 1.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets its own name, because loading a path again would return the clip cached
        // for the earlier row.
        const std::string name = "Gen" + std::to_string(n++);
        SCOPED_TRACE(name);
        Write(name + ".wav", WavBytes(c.channels, c.rate, c.bits, c.frames));
        AudioClip* clip = Load("Sounds/" + name);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        // Samples counts per channel: the stereo row expects 22050, not 44100, and 22050 / 44100
        // gives its 0.5 s.
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds);
    }
}

TEST_F(AudioClipFiles, BadFilesAreErrorsNamingTheFile) {
    const std::string ogg = ContentBytes("Sounds/Tone");
    // Makes sure the real file was read, and keeps size() - 200 in the table below from wrapping
    // around.
    ASSERT_GT(ogg.size(), 1000u);
    struct Case {
        const char* file;  // written under Sounds/; none for a missing asset
        std::string bytes;
        const char* path;
        const char* says;
    };
    // The damaged files break at different depths. Short.wav keeps 30 bytes: the 12-byte RIFF
    // header, the 8-byte fmt header and 10 of the 16 bytes in the fmt body. Cut.ogg starts as a
    // proper Ogg file and lacks its last 200 bytes.
    const Case cases[] = {
        {nullptr, "", "Sounds/Nowhere", "missing asset"},
        {"Noise.wav", "this is not a sound at all", "Sounds/Noise", "not a readable WAVE sound"},
        {"Short.wav", WavBytes(1, 8000, 16, 100).substr(0, 30), "Sounds/Short", "not a readable WAVE sound"},
        {"Fake.ogg", "RIFF1234WAVEfmt and so on, long enough for a page header", "Sounds/Fake", "no Ogg page"},
        {"Cut.ogg", ogg.substr(0, ogg.size() - 200), "Sounds/Cut", "Ogg Vorbis"},
        {"Empty.ogg", "", "Sounds/Empty", "empty file"},
        {"Notes.txt", "a text asset", "Sounds/Notes", "not a sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.file) Write(c.file, c.bytes);
        try {
            Load(c.path);
            // Reached only when Load did not throw; the failure is recorded and the remaining rows
            // still run.
            ADD_FAILURE() << "loaded a bad sound";
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.path));
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
    }
}

TEST_F(AudioClipFiles, AFailedLoadIsNotCached) {
    Write("Later.wav", "broken");
    EXPECT_THROW(Load("Sounds/Later"), AssetError);
    // Same path as the failed load, now with valid bytes: 800 frames at 8000 Hz are 0.1 s. A
    // remembered failure would throw again below.
    Write("Later.wav", WavBytes(1, 8000, 8, 800));
    EXPECT_FLOAT_EQ(Load("Sounds/Later")->Length(), 0.1f);
}

TEST_F(AudioClipFiles, PlayerFieldsLoadFromATemplateAndCopiesPlayTheSameClip) {
    // 4000 frames at 8000 Hz make the half-second clip that the looping check at the end relies
    // on.
    Write("Beep.wav", WavBytes(1, 8000, 8, 4000));
    Write("Speaker.json",
          R"({"type": "Template", "root": {"name": "Speaker", "components": [
               {"type": "Engine.SoundPlayer", "_ClipPath": "Sounds/Beep", "_Volume": 0.25, "_Loop": true,
                "_PlayOnAwake": false, "_Mute": true}]}})",
          "Templates");
    SceneObject* prototype = harness->GetRuntime().Assets().LoadTemplate("Templates/Speaker");
    auto* player = Instantiate(prototype)->GetComponent<SoundPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsPlaying()) << "play-on-awake was switched off";
    EXPECT_FLOAT_EQ(player->Volume(), 0.25f);
    EXPECT_TRUE(player->Loop());
    EXPECT_TRUE(player->Mute());
    ASSERT_NE(player->Clip(), nullptr);
    // The copy's clip is the very object a direct load returns, so copies share the cached clip.
    EXPECT_EQ(player->Clip(), Load("Sounds/Beep"));
    player->Play();
    // One second is twice the clip's length, so a player that ignored _Loop would have stopped by
    // now.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(player->IsPlaying()) << "a looping half-second clip";
}

}  // namespace
