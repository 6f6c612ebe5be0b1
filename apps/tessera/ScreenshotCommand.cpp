/*
 * Draws a scene or a stage offscreen and writes the last frame as a PNG. Main works in three
 * steps: it checks the options and the output folder, opens a short-lived Runtime to look up the
 * scene, the stage and its strokes, then leaves the drawing to Screenshot::Capture. What a stage
 * needs is carried over in options.prepare, which is called later with the capture's own runtime.
 * A stage without --data-dir plays on a temporary folder that lasts until Main returns.
 */
#include "ScreenshotCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

#include "CommandLine.h"
#include "GameOptions.h"
#include "StrokesOption.h"
#include "TemporaryFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/Screenshot.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Render/Texture.h"
#include "game/App/Manager/GameController.h"
#include "game/Develop/StagePlay.h"

namespace App {

namespace fs = std::filesystem;

const char* ScreenshotCommand::Help() {
    return "usage: tessera screenshot --scene NAME --frames N --out FILE.png [--width W --height H] [--content DIR]\n"
           "                          [--data-dir DIR] [--seed S] [--log]\n"
           "       tessera screenshot --stage N [--solution | --strokes FILE | --result] --frames F --out FILE.png [...]\n"
           "  Plays a scene for N frames of 1/60 s after it has loaded, drawing offscreen with OpenGL, and\n"
           "  writes the last frame as a PNG of W x H pixels (default 640 x 1136). A size of another shape than\n"
           "  the portrait screen shows what a window of that size shows: the whole layout, letter-boxed.\n"
           "  It needs an OpenGL 3.3 context: with a display it uses it, without one SDL's offscreen driver\n"
           "  (Mesa's software renderer draws either way; xvfb-run works too). Exits 1 when no context can be\n"
           "  had or the frames logged an error, 2 when the command line is wrong.\n"
           "  The second form photographs stage N of the first pass as `tessera play` plays it, at frame F of\n"
           "  the play (0: the first frame in play), on a fresh temporary save unless --data-dir names one.\n"
           "  --scene NAME    scene name from the content's build.json\n"
           "  --stage N       the displayed stage number to play, 1 to the number of stages in the catalogue\n"
           "  --solution      play the strokes the stage's layout carries (its Develop.Solution)\n"
           "  --strokes FILE  cut strokes to play, as `tessera play --strokes` reads them\n"
           "  --result        open stage N at the result panel, as the load after a completion does, instead\n"
           "                  of in play; F then counts from the panel's first frame\n"
           "  --frames N      frames to play before the capture (1 to 100000; with --stage, 0 to 100000 in play)\n"
           "  --out FILE      where the PNG goes\n"
           "  --width W       image width in pixels (default 640)\n"
           "  --height H      image height in pixels (default 1136)\n"
           "  --content DIR   content folder to draw (default: the built-in one), e.g. a changed copy\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --seed S        seed of the shared random source (default 0)\n"
           "  --log           keep debug log lines on\n";
}

int ScreenshotCommand::Main(const std::vector<std::string>& args) {
    std::set<std::string> valued = GameOptions::Valued(), flags = GameOptions::Flags();
    valued.insert({"scene", "frames", "out", "width", "height", "stage", "strokes"});
    flags.insert({"solution", "result"});
    // This first parse sees just what was typed and serves to judge which options go together and
    // whether a data folder was named. The arguments are parsed again as cl once a temporary
    // folder may have been added.
    const CommandLine given(args, valued, flags);
    const bool stage = given.Has("stage");
    if (stage && given.Has("scene")) throw UsageError("--scene NAME and --stage N exclude each other");
    if (!stage && !given.Has("scene")) throw UsageError("--scene NAME (or --stage N) is required");
    if (!stage && (given.Has("solution") || given.Has("strokes"))) throw UsageError("--solution and --strokes need --stage N");
    if (!stage && given.Has("result")) throw UsageError("--result needs --stage N");
    const bool result = given.Has("result");
    if (!given.Has("out")) throw UsageError("--out FILE.png is required");
    // A stage is played as `tessera play` plays it: from a save of its own unless --data-dir names one.
    std::unique_ptr<TemporaryFolder> temporary;
    std::vector<std::string> withData = args;
    if (stage && !given.Has("data-dir")) {
        // The owner is declared at the top level of Main because the folder must outlast both the
        // lookup and the capture; it is removed on return and when an exception passes through.
        temporary = std::make_unique<TemporaryFolder>("tessera-screenshot");
        // Added as if it had been typed, so GameOptions needs no special case for it.
        withData.insert(withData.end(), {"--data-dir", temporary->Path()});
    }
    const CommandLine cl(withData, valued, flags);
    // Reads and checks a strokes file now, before any runtime is built; --solution is only noted
    // here.
    const StrokesOption strokes(cl);
    // The upper bound keeps the cast to int in range. Whether the stage exists is settled by
    // RequireStage, once the catalogue can be read.
    const int stageNo = static_cast<int>(cl.GetLong("stage", 1, 1, 1'000'000));
    Engine::ScreenshotOptions options;
    options.scene = cl.Get("scene");
    // Frame 0 is valid for a stage, where it means the first frame in play, but a plain scene has
    // to play at least one. Without --frames the count is 1.
    options.frames = cl.GetLong("frames", 1, stage ? 0 : 1, 100'000);
    options.width = static_cast<int>(cl.GetLong("width", 640, 1, 8192));
    options.height = static_cast<int>(cl.GetLong("height", 1136, 1, 8192));
    const std::string out = cl.Get("out");
    // Before the frames are drawn, not after: the capture is the slow part.
    const fs::path folder = fs::absolute(out).parent_path();
    // The path was made absolute because a bare "shot.png" has an empty parent, which would fail
    // this test; made absolute, its parent is the current folder.
    if (std::error_code ec; !fs::is_directory(folder, ec)) throw UsageError("--out: no folder '" + folder.string() + "'");
    const GameOptions game(cl);
    options.contentRoot = game.ContentRoot();
    options.dataDir = game.DataDir();
    options.seed = game.Seed();
    Engine::Log::SetEnabled(game.Log());
    {
        // This runtime lives in its own block, so it is gone before the capture starts work on the
        // same data folder.
        Engine::RuntimeOptions lookup;
        lookup.contentRoot = options.contentRoot;
        lookup.dataDir = options.dataDir;
        Engine::Runtime runtime(lookup);
        if (stage) {
            // Has to come before the strokes are looked up, so that a number beyond the catalogue
            // is reported as such and not as a layout without a solution.
            StrokesOption::RequireStage(runtime, stageNo);
            // A stage is reached through the first scene of the build list, the way the game
            // boots, not by loading a scene of its own.
            options.scene = runtime.Scenes().BuildName(0);
            // The strokes are fetched while the closure is being made and are stored in it by
            // value. They cannot be fetched when it runs, because the lookup runtime no longer
            // exists then; stageNo and result are copied as well.
            options.prepare = [stageNo, result, played = strokes.For(runtime, stageNo)](Engine::Runtime& rt) {
                Tessera::Develop::StagePlay::Install(rt, stageNo, played);
                // The reload after a completion says why it happened by this static alone.
                if (result)
                    Tessera::App::Manager::GameController::SetTransition(
                        Tessera::App::Manager::GameController::TransitionType::Startup);
            };
        } else {
            GameOptions::RequireScene(runtime.Scenes(), runtime.Options().contentRoot, options.scene);
        }
    }
    // Keeps the frame as the user counted it, for the message at the end. If play starts at frame
    // 40, --frames 5 makes the capture run 40 - 1 + 5 = 44 frames, while the message still says
    // frame 5; --frames 0 gives 39.
    long shownFrame = options.frames;
    if (stage) {
        // The capture follows the boot's first frame, so frame F of the play is that many frames further on.
        options.frames = Tessera::Develop::StagePlay::PlayStartFrame(options.contentRoot) - 1 + shownFrame;
    }

    auto image = Engine::Screenshot::Capture(options);
    // Cleared after the capture, whose many calls may have left a value behind that would be given
    // as the reason the PNG failed. The exception's own text is replaced by one that names --out.
    errno = 0;
    try {
        image->SavePng(out);
    } catch (const std::exception&) {
        throw std::runtime_error("--out '" + out + "': cannot write the PNG" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    }
    if (stage)
        std::printf("wrote %s (%d x %d, stage %d at frame %ld of the %s, %s)\n", out.c_str(), image->Width(),
                    image->Height(), stageNo, shownFrame, result ? "result panel" : "play",
                    Engine::Screenshot::LastRenderer().c_str());
    else
        std::printf("wrote %s (%d x %d, scene %s after %ld frames, %s)\n", out.c_str(), image->Width(), image->Height(),
                    options.scene.c_str(), options.frames, Engine::Screenshot::LastRenderer().c_str());
    // The PNG is already written at this point, so frames that logged an error still leave an
    // image to look at.
    return game.ExitStatus();
}

}  // namespace App
