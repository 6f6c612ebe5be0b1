#include "RunCommand.h"

#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "GameSetup.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Trace.h"

namespace App {

const char* RunCommand::Help() {
    return "usage: tessera run --headless [--scene NAME] --frames N [--trace FILE] [--data-dir DIR] [--log] [--seed S]\n"
           "  Plays a scene without a window for N frames of 1/60 s and prints a summary.\n"
           "  --headless      run without a window (required until the window exists)\n"
           "  --scene NAME    scene name from content/build.json (default: build index 0)\n"
           "  --frames N      frames to run (1 to 10000000)\n"
           "  --trace FILE    write the structured trace as JSON lines\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --log           keep debug log lines on\n"
           "  --seed S        seed of the shared random source (default 0)\n";
}

int RunCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"scene", "frames", "trace", "data-dir", "seed"}, {"headless", "log"});
    if (!cl.Has("headless")) throw UsageError("only --headless runs exist so far; add --headless");
    if (!cl.Has("frames")) throw UsageError("--frames N is required");
    const long frames = cl.GetLong("frames", 0, 1, 10'000'000);

    Engine::RuntimeOptions options;
    options.headless = true;
    options.traceFile = cl.Get("trace");
    options.dataDir = cl.Get("data-dir");
    options.seed = static_cast<std::uint64_t>(cl.GetLong("seed", 0, 0, 2'147'483'647));
    if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir);
    Engine::Log::SetEnabled(cl.Has("log"));
    RegisterGameTypes();

    Engine::Runtime runtime(options);
    Engine::SceneLoader& scenes = runtime.Scenes();
    if (cl.Has("scene")) {
        const std::string name = cl.Get("scene");
        if (scenes.BuildIndexOf(name) < 0) throw UsageError("no scene named '" + name + "' in content/build.json");
        scenes.LoadScene(name);
    } else {
        if (scenes.BuildCount() == 0) throw UsageError("content/build.json lists no scenes");
        scenes.LoadScene(0);
    }
    for (long i = 0; i < frames; ++i) runtime.Frame();

    std::size_t objects = 0;
    scenes.ForEachLoadedRoot([&](Engine::SceneObject*) { ++objects; });
    const Engine::Scene* active = scenes.ActiveScene();
    std::printf("ran %ld frames (%.2f s of game time) in scene %s; %zu root objects; %zu trace events\n", frames,
                runtime.Now(), active ? active->Name().c_str() : "-", objects, runtime.GetTrace().Events().size());
    return 0;
}

}  // namespace App
