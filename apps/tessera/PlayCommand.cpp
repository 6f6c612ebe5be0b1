/*
 * Plays one stage or a run of stages and turns the result into printed lines and an exit status.
 * Main hands --stages to MainStages; both refuse wrong option combinations before a data folder is
 * made. Both also parse twice, the second time with a temporary --data-dir added if none was
 * given, so GameOptions does not fall back to the per-user folder. Headless plays go through
 * StagePlay::Run or StageLoop::Run. Window plays build an Engine::Application, attach the stroke
 * player or the loop to its runtime, run it, and read the result before Shutdown.
 */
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
#include "game/Develop/StageLoop.h"
#include "game/Develop/StagePlay.h"
#include "game/Develop/StrokePlayer.h"

namespace App {

namespace fs = std::filesystem;
using Tessera::Develop::Solution;
using Tessera::Develop::StageLoop;
using Tessera::Develop::StagePlay;
using Tessera::Develop::StrokePlayer;

namespace {

// Called before the play, so that a mistyped folder fails at once and not after the whole run. The
// absolute path is needed for a bare name such as "out.json", whose own parent path is empty; it
// then resolves to the working folder.
void RequireFolderOf(const std::string& option, const std::string& file) {
    const fs::path folder = fs::absolute(file).parent_path();
    if (std::error_code ec; !fs::is_directory(folder, ec)) throw UsageError("--" + option + ": no folder '" + folder.string() + "'");
}

// The stream is closed before the test because buffered text may reach the file only then, and a
// full disk would show up as a failed close. Clearing errno first keeps an older error out of the
// message.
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

// Without --data-dir a play starts from a save of its own, which goes when the play ends.
std::vector<std::string> WithDataDir(const std::vector<std::string>& args, const CommandLine& given,
                                     std::unique_ptr<TemporaryFolder>& temporary) {
    // The caller owns the new folder through `temporary` and has to keep it until the play is
    // over. Both callers declare it ahead of their window, so it is destroyed after the runtime
    // that works in it.
    std::vector<std::string> withData = args;
    if (!given.Has("data-dir")) {
        temporary = std::make_unique<TemporaryFolder>("tessera-play");
        withData.insert(withData.end(), {"--data-dir", temporary->Path()});
    }
    return withData;
}

// Only a WindowError gets the hint about --headless; other failures to start pass through with
// their own message.
std::unique_ptr<Engine::Application> OpenWindow(const Engine::RuntimeOptions& runtime, const Engine::Application::Options& window) {
    try {
        return std::make_unique<Engine::Application>(runtime, window);
    } catch (const Engine::WindowError& e) {
        throw std::runtime_error(std::string(e.what()) + " (add --headless to play without a window)");
    }
}

// stol stops at the first character it cannot use, so `used` is compared with the whole length:
// "3x" gives 1 of 2 and is refused. Text that does not convert, the empty string included, sets
// `used` to 0 and ends in the same error.
long ParseNumber(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    long n = 0;
    try {
        n = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || n < 1 || n > 1'000'000)
        throw UsageError("--" + option + ": '" + text + "' is not a stage number from 1");
    return n;
}

// "A-B" or "A".
std::pair<int, int> ParseRange(const std::string& text) {
    // The split is at the first dash: "3-7" gives 3 and 7, "5" gives 5 and 5, and "-3" leaves an
    // empty first part, which ParseNumber refuses.
    const std::size_t dash = text.find('-');
    const int first = static_cast<int>(ParseNumber("stages", text.substr(0, dash)));
    const int last = dash == std::string::npos ? first : static_cast<int>(ParseNumber("stages", text.substr(dash + 1)));
    if (last < first) throw UsageError("--stages " + text + ": the range runs backwards");
    return {first, last};
}

std::set<int> ParseList(const std::string& option, const std::string& text) {
    std::set<int> numbers;
    std::size_t from = 0;
    // The bound includes text.size() so that an empty last item is still parsed and refused:
    // "2,5," comes round with `from` at 4, its length, and passes "" to ParseNumber. For "2,5" the
    // end counts as a comma at 3, `from` becomes 4 and the loop stops.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        numbers.insert(static_cast<int>(ParseNumber(option, text.substr(from, comma - from))));
        from = comma + 1;
    }
    return numbers;
}

void PrintPlay(const StageLoop::Play& p) {
    std::printf("play session %d: shown %d, stage %d, %s%s, from %s: %s frame %ld%s\n", p.Session, p.DisplayNo, p.StageNo,
                p.Mode == Tessera::App::Manager::GameMode::Bonus ? "bonus" : "normal", p.Retry ? ", retry" : "",
                Tessera::App::Manager::ToString(p.Opening), StageLoop::ToString(p.Outcome), p.Frame,
                p.Interstitial ? ", interstitial next" : "");
    std::fflush(stdout);
}

// The run's last play is its outcome, as one stage's would be; a run that could not go on fails with why.
int FinishRun(const StageLoop::Result& result, const GameOptions& game) {
    // A run that ended before any play was noted still prints an outcome line, taken from a
    // default Play. The line is flushed before the error is thrown, so it comes out ahead of the
    // message about why the run stopped.
    const StageLoop::Play last = result.Plays.empty() ? StageLoop::Play{} : result.Plays.back();
    std::printf("outcome %s frame %ld\n", StageLoop::ToString(last.Outcome), last.Frame);
    std::fflush(stdout);
    if (!result.Error.empty()) throw std::runtime_error(result.Error);
    return game.ExitStatus();
}

}  // namespace

const char* PlayCommand::Help() {
    return "usage: tessera play --stage N [--strokes FILE | --solution] [--trace FILE] [--frames N] [--headless]\n"
           "                    [--record FILE] [--content DIR] [--data-dir DIR] [--seed S] [--log]\n"
           "       tessera play --stages A-B --solution [--retry-at N,...] [--no-restart] [--trace FILE] [--frames N]\n"
           "                    [--headless] [--content DIR] [--data-dir DIR] [--seed S] [--log]\n"
           "  Plays stage N of the first pass from the save in the data folder, with its progress set to open\n"
           "  that stage and the play starting at once (no title panel), in a window or headless. The last line\n"
           "  printed is `outcome Complete|GameOver|Playing frame F`: the first time the stage was won or lost,\n"
           "  or still playing at the last frame; F counts frames from the first frame in play. Headless, the run\n"
           "  ends there; in the window the game goes on as a player would have it (a won stage leads to the\n"
           "  next) until the window closes or --frames. Exits 1 when a file cannot be read or written or the\n"
           "  play logged an error, 2 when the command line is wrong.\n"
           "  With --stages the game is played as a player goes through it, from the save with its progress set\n"
           "  to open stage A of the first pass: each stage with its layout's own solution, the start buttons of\n"
           "  the title and result panels tapped, bonus stages as they come, until the stage shown as B is won.\n"
           "  Headless, the run leaves the game and starts it again on the same save once, as soon as the save\n"
           "  would greet a returning player with the title panel. One line per play, then the last play's\n"
           "  outcome. A stage lost, or still in play after --frames frames (retry is tapped then), is tried\n"
           "  again; exits 1 when one is not won in three attempts.\n"
           "  --stage N       the displayed stage number, 1 to the number of stages in the catalogue\n"
           "  --stages A-B    displayed numbers A to B (A in the first pass; B may lie past it, where the\n"
           "                  catalogue loops)\n"
           "  --retry-at N,.. (--stages) the first attempt at each displayed number N taps the retry button\n"
           "  --no-restart    (--stages) play in one session\n"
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
    valued.insert({"stage", "stages", "retry-at", "strokes", "trace", "frames", "record"});
    flags.insert({"headless", "solution", "no-restart"});
    // This first parse knows the options of both forms, so that one used with the wrong form gets
    // a message saying where it belongs and not "unknown option". It also finds mistakes before a
    // temporary folder is created.
    const CommandLine given(args, valued, flags);
    if (given.Has("stages")) return MainStages(args, given);
    for (const char* only : {"retry-at", "no-restart"})
        if (given.Has(only)) throw UsageError(std::string("--") + only + " goes with --stages");
    if (!given.Has("stage")) throw UsageError("--stage N or --stages A-B is required");
    const int stage = static_cast<int>(given.GetLong("stage", 1, 1, 1'000'000));
    const long frames = given.GetLong("frames", StagePlay::DefaultFrames, 1, 10'000'000);
    const bool headless = given.Has("headless");
    if (headless && given.Has("record")) throw UsageError("--record records the mouse of a window; drop --headless");
    if (given.Has("record")) RequireFolderOf("record", given.Get("record"));
    if (given.Has("trace")) RequireFolderOf("trace", given.Get("trace"));
    const StrokesOption strokes(given);

    std::unique_ptr<TemporaryFolder> temporary;
    const std::vector<std::string> withData = WithDataDir(args, given, temporary);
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
            // A short-lived runtime on the same folders, used only to check the stage and fetch
            // its strokes. The block ends it before StagePlay::Run starts the real play on those
            // folders. It is given no trace file, so the trace is left to the play.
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
    // The limit counts from the boot, so the frames before play are added: if play starts at frame
    // 40, --frames 1800 gives 1840.
    window.maxFrames = start + frames;
    const std::unique_ptr<Engine::Application> app = OpenWindow(options, window);
    Engine::Runtime& runtime = app->GetRuntime();
    runtime.GetSettings().Set("log", "debug", game.Log());
    StrokesOption::RequireStage(runtime, stage);
    StrokePlayer& player = StagePlay::Install(runtime, stage, strokes.For(runtime, stage));
    player.SetRecording(cl.Has("record"));
    try {
        // The application is still alive in the handler, so its window can show why the save
        // folder could not be used to someone who has no terminal in view. The rethrow then ends
        // the command as a failure.
        app->Run();
    } catch (const Tessera::Core::SaveSystem::FolderInUse& e) {
        app->GetWindow().ShowError("Tessera", e.what());
        throw;
    }
    // The outcome, frame and strokes are copied into locals before Shutdown, so the player is not
    // asked for anything after it.
    const StrokePlayer::Outcome outcome = player.FirstOutcome();
    // With no outcome yet, the frame tells how far the play got, and a count below zero is printed
    // as 0.
    const long frame = outcome == StrokePlayer::Outcome::Playing ? std::max(0L, player.FramesInPlay()) : player.OutcomeFrame();
    std::vector<Solution::StrokeData> recorded = player.Recorded();
    runtime.Shutdown();
    // Written before the outcome is printed, which keeps the outcome as the last line on stdout.
    // If the write fails, the exception leaves without an outcome line.
    if (cl.Has("record")) {
        WriteRecording(cl.Get("record"), recorded);
        std::printf("recorded %zu stroke%s to %s\n", recorded.size(), recorded.size() == 1 ? "" : "s", cl.Get("record").c_str());
    }
    PrintOutcome(outcome, frame);
    return game.ExitStatus();
}

int PlayCommand::MainStages(const std::vector<std::string>& args, const CommandLine& given) {
    // Main's first parse accepted these names, so they have to be refused by hand. The option sets
    // of the second parse leave them out and would report them as unknown.
    for (const char* other : {"stage", "strokes", "record"})
        if (given.Has(other)) throw UsageError(std::string("--stages plays every stage's own solution: drop --") + other);
    if (!given.Has("solution")) throw UsageError("--stages plays every stage's own solution: add --solution");
    if (given.Has("trace")) RequireFolderOf("trace", given.Get("trace"));
    StageLoop::Options options;
    std::tie(options.First, options.Last) = ParseRange(given.Get("stages"));
    if (given.Has("retry-at")) options.RetryAt = ParseList("retry-at", given.Get("retry-at"));
    options.Frames = given.GetLong("frames", StagePlay::DefaultFrames, 1, 10'000'000);
    const bool headless = given.Has("headless");
    // Only a headless run can restart: the window path attaches the loop once, to the single
    // runtime of its application.
    options.Restart = headless && !given.Has("no-restart");

    std::unique_ptr<TemporaryFolder> temporary;
    const std::vector<std::string> withData = WithDataDir(args, given, temporary);
    std::set<std::string> valued = GameOptions::Valued(), flags = GameOptions::Flags();
    valued.insert({"stages", "retry-at", "trace", "frames"});
    flags.insert({"headless", "solution", "no-restart"});
    const CommandLine cl(withData, valued, flags);
    const GameOptions game(cl);
    Engine::Log::SetEnabled(game.Log());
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
        // Only the first stage is checked, because the last may lie past the end of the catalogue,
        // where the stages loop. The extra argument names the option this stage number came from.
        StrokesOption::RequireStage(runtime, options.First, "stages");
    }
    if (headless) return FinishRun(StageLoop::Run(options, PrintPlay), game);

    Engine::RuntimeOptions ro;
    ro.contentRoot = game.ContentRoot();
    ro.dataDir = game.DataDir();
    ro.traceFile = options.TraceFile;
    ro.seed = game.Seed();
    // The window gets no frame limit here, since --frames bounds each attempt at a stage and not
    // the whole run; the limit travels in `options` to the loop.
    const std::unique_ptr<Engine::Application> app = OpenWindow(ro, {});
    Engine::Runtime& runtime = app->GetRuntime();
    runtime.GetSettings().Set("log", "debug", game.Log());
    // The loop is a local that the runtime works with once attached, so it has to stay in scope
    // through Run and Shutdown.
    StageLoop loop(options, PrintPlay);
    loop.Attach(runtime, 1);
    StagePlay::OpenAt(runtime, options.First);
    app->Run();
    const StageLoop::Result result = loop.Outcome();
    runtime.Shutdown();
    return FinishRun(result, game);
}

}  // namespace App
