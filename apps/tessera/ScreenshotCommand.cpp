#include "ScreenshotCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "CommandLine.h"
#include "GameOptions.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/Screenshot.h"
#include "engine/Render/Texture.h"

namespace App {

namespace fs = std::filesystem;

const char* ScreenshotCommand::Help() {
    return "usage: tessera screenshot --scene NAME --frames N --out FILE.png [--width W --height H] [--content DIR]\n"
           "                          [--data-dir DIR] [--seed S] [--log]\n"
           "  Plays a scene for N frames of 1/60 s after it has loaded, drawing offscreen with OpenGL, and\n"
           "  writes the last frame as a PNG of W x H pixels (default 640 x 1136). A size of another shape than\n"
           "  the portrait screen shows what a window of that size shows: the whole layout, letter-boxed.\n"
           "  It needs an OpenGL 3.3 context: with a display it uses it, without one SDL's offscreen driver\n"
           "  (Mesa's software renderer draws either way; xvfb-run works too). Exits 1 when no context can be\n"
           "  had or the frames logged an error, 2 when the command line is wrong.\n"
           "  --scene NAME    scene name from the content's build.json\n"
           "  --frames N      frames to play before the capture (1 to 100000)\n"
           "  --out FILE      where the PNG goes\n"
           "  --width W       image width in pixels (default 640)\n"
           "  --height H      image height in pixels (default 1136)\n"
           "  --content DIR   content folder to draw (default: the built-in one), e.g. a changed copy\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --seed S        seed of the shared random source (default 0)\n"
           "  --log           keep debug log lines on\n";
}

int ScreenshotCommand::Main(const std::vector<std::string>& args) {
    std::set<std::string> valued = GameOptions::Valued();
    valued.insert({"scene", "frames", "out", "width", "height"});
    CommandLine cl(args, valued, GameOptions::Flags());
    if (!cl.Has("scene")) throw UsageError("--scene NAME is required");
    if (!cl.Has("out")) throw UsageError("--out FILE.png is required");
    Engine::ScreenshotOptions options;
    options.scene = cl.Get("scene");
    options.frames = cl.GetLong("frames", 1, 1, 100'000);
    options.width = static_cast<int>(cl.GetLong("width", 640, 1, 8192));
    options.height = static_cast<int>(cl.GetLong("height", 1136, 1, 8192));
    const std::string out = cl.Get("out");
    // Before the frames are drawn, not after: the capture is the slow part.
    const fs::path folder = fs::absolute(out).parent_path();
    if (std::error_code ec; !fs::is_directory(folder, ec)) throw UsageError("--out: no folder '" + folder.string() + "'");
    const GameOptions game(cl);
    options.contentRoot = game.ContentRoot();
    options.dataDir = game.DataDir();
    options.seed = game.Seed();
    Engine::Log::SetEnabled(game.Log());
    {
        Engine::RuntimeOptions lookup;
        lookup.contentRoot = options.contentRoot;
        lookup.dataDir = options.dataDir;
        Engine::Runtime runtime(lookup);
        GameOptions::RequireScene(runtime.Scenes(), runtime.Options().contentRoot, options.scene);
    }

    auto image = Engine::Screenshot::Capture(options);
    errno = 0;
    try {
        image->SavePng(out);
    } catch (const std::exception&) {
        throw std::runtime_error("--out '" + out + "': cannot write the PNG" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    }
    std::printf("wrote %s (%d x %d, scene %s after %ld frames, %s)\n", out.c_str(), image->Width(), image->Height(),
                options.scene.c_str(), options.frames, Engine::Screenshot::LastRenderer().c_str());
    return game.ExitStatus();
}

}  // namespace App
