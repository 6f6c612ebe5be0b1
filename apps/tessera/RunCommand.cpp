#include "RunCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "GameSetup.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "engine/Input/Pointer.h"

namespace App {

namespace {
void QueuePointerScript(Engine::Pointer& pointer, const std::string& file) {
    std::ifstream in(file);
    if (!in) throw UsageError("--input: cannot read '" + file + "'");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    auto bad = [&](const std::string& why) { return UsageError("--input " + file + ": " + why); };
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) throw bad("expected {\"events\": [...]}");
    using Type = Engine::Pointer::EventType;
    const std::pair<const char*, Type> kinds[] = {{"press", Type::Press}, {"move", Type::Move}, {"release", Type::Release}};
    for (std::size_t i = 0; i < doc["events"].size(); ++i) {
        const nlohmann::json& e = doc["events"][i];
        const std::string at = "event " + std::to_string(i);
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<long>() < 1)
            throw bad(at + " needs a \"frame\" of 1 or more");
        bool found = false;
        for (auto& [key, type] : kinds) {
            if (!e.contains(key)) continue;
            const nlohmann::json& p = e[key];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw bad(at + ": \"" + key + "\" needs [x, y] in pixels");
            pointer.Queue({e["frame"].get<long>(), type, {p[0].get<float>(), p[1].get<float>()}});
            found = true;
        }
        if (!found) throw bad(at + " needs one of press, move, release");
    }
}
}  // namespace

const char* RunCommand::Help() {
    return "usage: tessera run --headless [--scene NAME] --frames N [--input FILE] [--trace FILE] [--data-dir DIR]\n"
           "                   [--log] [--seed S]\n"
           "  Plays a scene without a window for N frames of 1/60 s and prints a summary.\n"
           "  --headless      run without a window (required until the window exists)\n"
           "  --scene NAME    scene name from content/build.json (default: build index 0)\n"
           "  --frames N      frames to run (1 to 10000000)\n"
           "  --input FILE    scripted pointer input: {\"events\": [{\"frame\": 10, \"press\": [x, y]},\n"
           "                  {\"frame\": 11, \"move\": [x, y]}, {\"frame\": 12, \"release\": [x, y]}]}, pixels\n"
           "                  from the bottom-left of the 640 x 1136 screen\n"
           "  --trace FILE    write the structured trace as JSON lines\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --log           keep debug log lines on\n"
           "  --seed S        seed of the shared random source (default 0)\n";
}

int RunCommand::Main(const std::vector<std::string>& args) {
    CommandLine cl(args, {"scene", "frames", "input", "trace", "data-dir", "seed"}, {"headless", "log"});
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
    // The boot scene turns debug lines off; this setting keeps them for `--log`.
    runtime.GetSettings().Set("log", "debug", cl.Has("log"));
    if (cl.Has("input")) QueuePointerScript(runtime.Input(), cl.Get("input"));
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
