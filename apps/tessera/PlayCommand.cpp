#include "PlayCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "GameOptions.h"
#include "StrokesOption.h"
#include "TemporaryFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/WindowError.h"
#include "game/Core/SaveSystem.h"
#include "game/Develop/Solution.h"
#include "game/Develop/StagePlay.h"
#include "game/Develop/StrokePlayer.h"

namespace App {

namespace fs = std::filesystem;
using Tessera::Develop::Solution;
using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;

namespace {

void RequireFolderOf(const std::string& option, const std::string& file) {
    const fs::path folder = fs::absolute(file).parent_path();
    if (std::error_code ec; !fs::is_directory(folder, ec)) throw UsageError("--" + option + ": no folder '" + folder.string() + "'");
}

void WriteRecording(const std::string& file, const std::vector<Solution::StrokeData>& strokes) {
    errno = 0;
    std::ofstream out(file, std::ios::trunc);
    if (out) out << Solution::WriteStrokes(strokes);
    out.close();
    if (!out) throw std::runtime_error("--record '" + file + "': cannot write it" + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

void PrintOutcome(StrokePlayer::Outcome outcome, long frame) {
    std::printf("outcome %s frame %ld\n", StrokePlayer::ToString(outcome), frame);
}

}  // namespace

const char* PlayCommand::Help() {
    return "usage: tessera play --stage N [--strokes FILE | --solution] [--trace FILE] [--frames N] [--headless]\n"
           "                    [--record FILE] [--content DIR] [--data-dir DIR] [--seed S] [--log]\n"
           "  Plays stage N of the first pass from the save in the data folder, with its progress set to open\n"
           "  that stage and the play starting at once (no title panel), in a window or headless. The last line\n"
           "  printed is `outcome Complete|GameOver|Playing frame F`: the first time the stage was won or lost,\n"
           "  or still playing at the last frame; F counts frames from the first frame in play. Headless, the run\n"
           "  ends there; in the window the game goes on as a player would have it (a won stage leads to the\n"
           "  next) until the window closes or --frames. Exits 1 when a file cannot be read or written or the\n"
           "  play logged an error, 2 when the command line is wrong.\n"
           "  --stage N       the displayed stage number, 1 to the number of stages in the catalogue\n"
           "  --strokes FILE  cut strokes to play: {\"strokes\": [{\"Frame\": F, \"Points\": [[x, y], ...]}]},\n"
           "                  points in world units on the play plane (z = 0), one a frame: pressed at the first\n"
           "                  in frame F counted from the first frame in play, released at the last\n"
           "  --solution      play the strokes the stage's layout carries (its Develop.Solution)\n"
           "  --frames N      frames in play before giving up (default 1800, 30 s)\n"
           "  --headless      play without a window\n"
           "  --record FILE   (window) write the mouse strokes of the play, up to its first outcome, as a\n"
           "                  --strokes file: a lost stage replays headless frame for frame\n"
           "  --trace FILE    write the structured trace as JSON lines (headless: the same strokes write the\n"
           "                  same file)\n"
           "  --content DIR   content folder to play (default: the built-in one)\n"
           "  --data-dir DIR  data folder whose save to start from and to keep playing in (default: a fresh\n"
           "                  temporary one, removed afterwards)\n"
           "  --seed S        seed of the shared random source (default 0)\n"
           "  --log           keep debug log lines on\n";
}

int PlayCommand::Main(const std::vector<std::string>& args) {
    std::set<std::string> valued = GameOptions::Valued(), flags = GameOptions::Flags();
    valued.insert({"stage", "strokes", "trace", "frames", "record"});
    flags.insert({"headless", "solution"});
    const CommandLine given(args, valued, flags);
    if (!given.Has("stage")) throw UsageError("--stage N is required");
    const int stage = static_cast<int>(given.GetLong("stage", 1, 1, 1'000'000));
    const long frames = given.GetLong("frames", StagePlay::DefaultFrames, 1, 10'000'000);
    const bool headless = given.Has("headless");
    if (headless && given.Has("record")) throw UsageError("--record records the mouse of a window; drop --headless");
    if (given.Has("record")) RequireFolderOf("record", given.Get("record"));
    if (given.Has("trace")) RequireFolderOf("trace", given.Get("trace"));
    const StrokesOption strokes(given);

    // Without --data-dir the play starts from a save of its own, which goes when the play ends.
    std::unique_ptr<TemporaryFolder> temporary;
    std::vector<std::string> withData = args;
    if (!given.Has("data-dir")) {
        temporary = std::make_unique<TemporaryFolder>("tessera-play");
        withData.insert(withData.end(), {"--data-dir", temporary->Path()});
    }
    const CommandLine cl(withData, valued, flags);
    const GameOptions game(cl);
    Engine::Log::SetEnabled(game.Log());

    if (headless) {
        StagePlay::Options options;
        options.Stage = stage;
        options.Frames = frames;
        options.ContentRoot = game.ContentRoot();
        options.DataDir = game.DataDir();
        options.TraceFile = cl.Get("trace");
        options.Seed = game.Seed();
        options.Log = game.Log();
        {
            Engine::RuntimeOptions lookup;
            lookup.contentRoot = game.ContentRoot();
            lookup.dataDir = game.DataDir();
            Engine::Runtime runtime(lookup);
            StrokesOption::RequireStage(runtime, stage);
            options.Strokes = strokes.For(runtime, stage);
        }
        const StagePlay::Result result = StagePlay::Run(options);
        PrintOutcome(result.Outcome, result.Frame);
        return game.ExitStatus();
    }

    // The window counts its frames from the boot as the headless run does, so --frames means the same.
    const long start = StagePlay::PlayStartFrame(game.ContentRoot());
    Engine::RuntimeOptions options;
    options.contentRoot = game.ContentRoot();
    options.dataDir = game.DataDir();
    options.traceFile = cl.Get("trace");
    options.seed = game.Seed();
    Engine::Application::Options window;
    window.maxFrames = start + frames;
    std::unique_ptr<Engine::Application> app;
    try {
        app = std::make_unique<Engine::Application>(options, window);
    } catch (const Engine::WindowError& e) {
        throw std::runtime_error(std::string(e.what()) + " (add --headless to play without a window)");
    }
    Engine::Runtime& runtime = app->GetRuntime();
    runtime.GetSettings().Set("log", "debug", game.Log());
    StrokesOption::RequireStage(runtime, stage);
    StrokePlayer& player = StagePlay::Install(runtime, stage, strokes.For(runtime, stage));
    player.SetRecording(cl.Has("record"));
    try {
        app->Run();
    } catch (const Tessera::Core::SaveSystem::FolderInUse& e) {
        app->GetWindow().ShowError("Tessera", e.what());
        throw;
    }
    const StrokePlayer::Outcome outcome = player.FirstOutcome();
    const long frame = outcome == StrokePlayer::Outcome::Playing ? std::max(0L, player.FramesInPlay()) : player.OutcomeFrame();
    std::vector<Solution::StrokeData> recorded = player.Recorded();
    runtime.Shutdown();
    if (cl.Has("record")) {
        WriteRecording(cl.Get("record"), recorded);
        std::printf("recorded %zu stroke%s to %s\n", recorded.size(), recorded.size() == 1 ? "" : "s", cl.Get("record").c_str());
    }
    PrintOutcome(outcome, frame);
    return game.ExitStatus();
}

}  // namespace App
