// Strokes reach the game through the real pointer: at the frames they name, counted from the first frame
// in play, at the pixels the main camera shows their world points at; a recorded play replays alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Camera.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/GameStatus.h"
#include "game/Develop/StagePlay.h"
#include "game/Develop/StrokePlayer.h"
#include "tests/game/Support/TempFolder.h"

namespace {

using Tessera::App::Manager::GameController;
using Tessera::App::Manager::GameStatus;
using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;
using Stroke = StrokePlayer::Stroke;

// What a pointer-reading component sees each frame: presses, held moves and releases, where.
class PointerProbe : public Engine::Behaviour {
public:
    struct Seen {
        long frame;  // runtime frame count
        char kind;   // 'p' press, 'm' held, 'r' release
        Engine::Vector2 at;
    };
    void Update() override {
        const Engine::Pointer& p = Engine::Runtime::Require().Input();
        const long f = Engine::Runtime::Require().FrameCount();
        if (p.PressedThisFrame()) seen.push_back({f, 'p', p.Position()});
        else if (p.Held()) seen.push_back({f, 'm', p.Position()});
        if (p.ReleasedThisFrame()) seen.push_back({f, 'r', p.Position()});
    }
    std::vector<Seen> seen;
};

class StrokePlayerTest : public ::testing::Test {
protected:
    ~StrokePlayerTest() override { GameController::SetTransition(GameController::TransitionType::Top); }

    // Boots the game onto stage 1 with `strokes`, a probe that outlives scene loads, and steps into play.
    StrokePlayer& Start(std::vector<Stroke> strokes, bool recording = false) {
        harness.LoadScene(0);
        Engine::SceneObject* probeObject = Engine::SceneObject::Create("Probe");
        probe = probeObject->AddComponent<PointerProbe>();
        Engine::DontDestroyOnLoad(probeObject);
        StrokePlayer& player = StagePlay::Install(harness.GetRuntime(), 1, std::move(strokes));
        player.SetRecording(recording);
        while (player.PlayFrame() < 0 && harness.Frame() < 60) harness.Step();
        return player;
    }
    static Engine::Vector2 Pixel(Engine::Vector2 world) {
        Engine::Vector2 px;
        EXPECT_TRUE(StrokePlayer::WorldToScreen(world, px));
        return px;
    }

    Engine::Testing::Harness harness;
    PointerProbe* probe = nullptr;
};

TEST_F(StrokePlayerTest, EachPointIsFeltInItsFrameFromPlayAtTheCamerasPixelPressedMovedAndReleased) {
    const std::vector<Stroke> strokes = {{5, {{-1, 1}, {0, 1.5f}, {1, 2}}}, {12, {{0.5f, -2}, {-0.5f, -3}}}};
    StrokePlayer& player = Start(strokes);
    ASSERT_GE(player.PlayFrame(), 0);
    EXPECT_EQ(GameController::Instance()->Status(), GameStatus::Play) << "straight into play, no title panel";
    harness.Step(20);
    const long p = player.PlayFrame();
    struct Expected {
        long frame;
        char kind;
        Engine::Vector2 world;
    };
    const Expected expected[] = {
        {p + 5, 'p', {-1, 1}},   {p + 6, 'm', {0, 1.5f}},  {p + 7, 'r', {1, 2}},
        {p + 12, 'p', {0.5f, -2}}, {p + 13, 'r', {-0.5f, -3}},
    };
    ASSERT_EQ(probe->seen.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& got = probe->seen[i];
        EXPECT_EQ(got.frame, expected[i].frame) << "event " << i;
        EXPECT_EQ(got.kind, expected[i].kind) << "event " << i;
        const Engine::Vector2 px = Pixel(expected[i].world);
        EXPECT_NEAR(got.at.x, px.x, 1e-3) << "event " << i;
        EXPECT_NEAR(got.at.y, px.y, 1e-3) << "event " << i;
        // And the pixel lies where the world point shows: through the camera, back onto the play plane.
        Engine::Vector2 back;
        ASSERT_TRUE(StrokePlayer::ScreenToWorld(got.at, back));
        EXPECT_NEAR(back.x, expected[i].world.x, 1e-3) << "event " << i;
        EXPECT_NEAR(back.y, expected[i].world.y, 1e-3) << "event " << i;
    }
    // The centre of the play plane under the stage camera is not the screen's corner: the pixels are real.
    const Engine::Vector2 centre = Pixel({0, 0});
    EXPECT_GT(centre.x, 100);
    EXPECT_GT(centre.y, 100);
}

TEST_F(StrokePlayerTest, WhatFallsBeforeTheFirstFramesInputIsReadArrivesInTheFrameAfterPlayBegins) {
    // Frame 0's pointer was read before the status turned; a stroke shifted earlier still starts with its
    // press, and its later points keep their frames.
    StrokePlayer& player = Start(StagePlay::Shifted({{1, {{0, 0}, {0.2f, 0}, {0.4f, 0}, {0.6f, 0}}}}, -2, {0, 0}));
    harness.Step(6);
    const long p = player.PlayFrame();
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[0].frame, p + 1);
    EXPECT_EQ(probe->seen[0].kind, 'p');
    EXPECT_NEAR(probe->seen[0].at.x, Pixel({0.4f, 0}).x, 1e-3) << "the points due by frame 1 are applied in order";
    EXPECT_EQ(probe->seen[1].frame, p + 2);
    EXPECT_EQ(probe->seen[1].kind, 'r');
}

TEST_F(StrokePlayerTest, TheFirstOutcomeAndItsFrameAreKeptWhateverFollows) {
    const struct {
        GameStatus status;
        StrokePlayer::Outcome outcome;
    } cases[] = {{GameStatus::Complete, StrokePlayer::Outcome::Complete}, {GameStatus::GameOver, StrokePlayer::Outcome::GameOver}};
    for (const auto& c : cases) {
        Engine::Testing::Harness h;
        h.LoadScene(0);
        StrokePlayer& player = StagePlay::Install(h.GetRuntime(), 2, {});
        h.Step(10);
        ASSERT_GE(player.PlayFrame(), 0);
        const long inPlay = h.Frame() + 1 - player.PlayFrame();
        h.Step();
        GameController::Instance()->SetStatus(c.status);
        h.Step(3);
        EXPECT_EQ(player.FirstOutcome(), c.outcome);
        EXPECT_EQ(player.OutcomeFrame(), inPlay) << "the frame the status changed in, counted from play";
        // The stage goes on (a retry, the next stage): the first outcome stands.
        GameController::Instance()->SetStatus(c.status == GameStatus::Complete ? GameStatus::GameOver : GameStatus::Complete);
        h.Step(3);
        EXPECT_EQ(player.FirstOutcome(), c.outcome);
        EXPECT_EQ(player.OutcomeFrame(), inPlay);
    }
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StrokePlayerTest, ARecordedPlayReplaysHeadlessWithTheSameTraceByteForByte) {
    // A mouse in the window: pixels queued as the window's events are, a drag, a tap and a drag held to the end.
    StrokePlayer& player = Start({}, true);
    const long p = player.PlayFrame();
    const Engine::Vector2 a = Pixel({-1, 1}), b = Pixel({1, 1}), c = Pixel({0, -1});
    harness.DragAt(p + 4, a, b, 4);
    harness.PressAt(p + 12, c);
    harness.ReleaseAt(p + 12, c);
    harness.PressAt(p + 15, b);
    harness.MoveAt(p + 16, a);
    harness.Step(20);
    const std::vector<PointerProbe::Seen> live = probe->seen;
    const std::vector<Stroke> recorded = player.Recorded();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].Frame, 4);
    EXPECT_EQ(recorded[0].Points.size(), 6u) << "the press, four moves and the release, one a frame";
    EXPECT_NEAR(recorded[0].Points.front().x, -1, 1e-3);
    EXPECT_NEAR(recorded[0].Points.back().x, 1, 1e-3);
    EXPECT_EQ(recorded[1].Frame, 12);
    EXPECT_EQ(recorded[1].Points.size(), 1u) << "a tap: pressed and released in one frame";
    EXPECT_EQ(recorded[2].Frame, 15);

    // Through the file format and back, unchanged.
    const std::vector<Stroke> read =
        Tessera::Develop::Solution::ReadStrokes(nlohmann::json::parse(Tessera::Develop::Solution::WriteStrokes(recorded)), "recording");
    ASSERT_EQ(read.size(), recorded.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].Frame, recorded[i].Frame);
        EXPECT_EQ(read[i].Points, recorded[i].Points) << "stroke " << i;
    }

    // Replayed twice, headless: the same trace, byte for byte.
    GameTest::TempFolder folder("tessera-replay");
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        StagePlay::Options o;
        o.Stage = 1;
        o.Strokes = read;
        o.Frames = 40;
        o.TraceFile = folder.String() + "/trace" + std::to_string(run) + ".jsonl";
        const StagePlay::Result r = StagePlay::Run(o);
        EXPECT_EQ(r.Outcome, StrokePlayer::Outcome::Playing);
        EXPECT_EQ(r.Frame, 40);
        traces[run] = Slurp(o.TraceFile);
    }
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
