#include "ScreenshotCommand.h"

#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "GameSetup.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Screenshot.h"
#include "engine/Platform/WindowError.h"
#include "engine/Render/Texture.h"

namespace App {

const char* ScreenshotCommand::Help() {
    return "usage: tessera screenshot --scene NAME --frames N --out FILE.png [--width W --height H] [--seed S]\n"
           "  Plays a scene for N frames of 1/60 s after it has loaded, drawing offscreen with OpenGL, and\n"
           "  writes the last frame as a PNG of W x H pixels (default 640 x 1136).\n"
           "  It needs an OpenGL 3.3 context; on a machine without a display run it under Xvfb, where Mesa's\n"
           "  software renderer draws:\n"
           "    xvfb-run -a -s \"-screen 0 1280x1280x24\" tessera screenshot --scene RenderTest --frames 30 --out shot.png\n"
           "  --scene NAME    scene name from content/build.json\n"
           "  --frames N      frames to play before the capture (1 to 100000)\n"
           "  --out FILE      where the PNG goes\n"
           "  --width W       image width in pixels (default 640)\n"
           "  --height H      image height in pixels (default 1136)\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --seed S        seed of the shared random source (default 0)\n"
           "  --log           keep debug log lines on\n";
}

int ScreenshotCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"scene", "frames", "out", "width", "height", "data-dir", "seed"}, {"log"});
    if (!cl.Has("scene")) throw UsageError("--scene NAME is required");
    if (!cl.Has("out")) throw UsageError("--out FILE.png is required");
    Engine::ScreenshotOptions options;
    options.scene = cl.Get("scene");
    options.frames = cl.GetLong("frames", 1, 1, 100'000);
    options.width = static_cast<int>(cl.GetLong("width", 640, 1, 8192));
    options.height = static_cast<int>(cl.GetLong("height", 1136, 1, 8192));
    options.dataDir = cl.Get("data-dir");
    options.seed = static_cast<std::uint64_t>(cl.GetLong("seed", 0, 0, 2'147'483'647));
    if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir);
    Engine::Log::SetEnabled(cl.Has("log"));
    RegisterGameTypes();

    const std::string out = cl.Get("out");
    try {
        auto image = Engine::Screenshot::Capture(options);
        image->SavePng(out);
        std::printf("wrote %s (%d x %d, scene %s after %ld frames, %s)\n", out.c_str(), image->Width(), image->Height(),
                    options.scene.c_str(), options.frames, Engine::Screenshot::LastRenderer().c_str());
    } catch (const Engine::WindowError& e) {
        std::fprintf(stderr, "tessera screenshot: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace App
