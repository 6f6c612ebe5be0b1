/*
 * Plays a scene without a window for a fixed number of frames and prints a one-line summary. Main
 * takes its options, builds a Runtime from them, queues the scripted pointer input, loads a scene
 * and only then steps the frames. The script is read and queued whole before the first frame, with
 * each event carrying the frame it belongs to. The exit status is asked for after the runtime has
 * shut down, so that the teardown is part of what it judges.
 */
#include "RunCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "GameOptions.h"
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
// A path that does not exist throws UsageError, which main turns into exit status 2; a folder, a
// file that does not open and bad JSON throw runtime_error and end in 1. The error_code form of
// exists does not throw when the lookup itself fails: it returns false, and the path is reported
// as no file.
nlohmann::json ReadPointerScript(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw UsageError("--input: no file '" + file + "'");
    const std::string named = "--input '" + file + "'";
    // On Linux a folder can open as a stream and fail only at the first read, which would be
    // reported as bad JSON.
    if (std::filesystem::is_directory(file, ec)) throw std::runtime_error(named + ": cannot read it: it is a folder");
    // A stream does not promise to set errno, so it is cleared first and the system's reason is
    // added only when the open left one there.
    errno = 0;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(named + ": cannot read it" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message leads with its own tag; the position and the reason follow it.
        std::string why = e.what();
        if (const auto tag = why.find("] "); why.rfind("[json.exception", 0) == 0 && tag != std::string::npos) why.erase(0, tag + 2);
        throw std::runtime_error(named + ": not JSON: " + why);
    }
}

// Events are queued as they pass their checks, so a fault in event 2 throws with events 0 and 1
// already queued. That does no harm in Main, where the exception leaves before a frame is played.
void QueuePointerScript(Engine::Pointer& pointer, const std::string& file) {
    const nlohmann::json doc = ReadPointerScript(file);
    auto bad = [&](const std::string& why) { return std::runtime_error("--input '" + file + "': " + why); };
    // The order of the tests matters: doc is const, and operator[] on a const object must not be
    // asked for a key that is not there.
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) throw bad("expected {\"events\": [...]}");
    using Type = Engine::Pointer::EventType;
    // One event may carry several of these keys. They are queued in this order, so a press and a
    // release on the same frame go in as press, then release, however the file lists them.
    const std::pair<const char*, Type> kinds[] = {{"press", Type::Press}, {"move", Type::Move}, {"release", Type::Release}};
    const nlohmann::json& events = doc["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        const std::string at = "event " + std::to_string(i);
        // The number has to be written as an integer: 10 passes, while 10.5, 10.0 and 0 are
        // refused.
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<long>() < 1)
            throw bad(at + " needs a \"frame\" of 1 or more");
        bool found = false;
        for (auto& [key, type] : kinds) {
            if (!e.contains(key)) continue;
            const nlohmann::json& p = e[key];
            // Exactly two numbers are needed; whole and fractional values both pass and are
            // narrowed to float below.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw bad(at + ": \"" + key + "\" needs [x, y] in pixels");
            pointer.Queue({e["frame"].get<long>(), type, {p[0].get<float>(), p[1].get<float>()}});
            found = true;
        }
        // Other keys in an event are ignored, so a misspelt "pres" is caught here unless one of
        // the three kinds is present as well.
        if (!found) throw bad(at + " needs one of press, move, release");
    }
}
}  // namespace

const char* RunCommand::Help() {
    return "usage: tessera run --headless --frames N [--scene NAME] [--input FILE] [--trace FILE] [--content DIR]\n"
           "                   [--data-dir DIR] [--seed S] [--log]\n"
           "  Plays a scene without a window for N frames of 1/60 s and prints a summary. Exits 1 when the run\n"
           "  logged an error (and says how many), 2 when the command line is wrong.\n"
           "  --headless      required: `run` plays without a window (the windowed game is `tessera` alone)\n"
           "  --frames N      frames to run (1 to 10000000)\n"
           "  --scene NAME    scene name from the content's build.json (default: build index 0)\n"
           "  --input FILE    scripted pointer input: {\"events\": [{\"frame\": 10, \"press\": [x, y]},\n"
           "                  {\"frame\": 11, \"move\": [x, y]}, {\"frame\": 12, \"release\": [x, y]}]}, pixels\n"
           "                  from the bottom-left of the 640 x 1136 screen, in any order\n"
           "  --trace FILE    write the structured trace as JSON lines\n"
           "  --content DIR   content folder to play (default: the built-in one), e.g. a changed copy\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n"
           "  --seed S        seed of the shared random source (default 0)\n"
           "  --log           keep debug log lines on\n";
}

int RunCommand::Main(const std::vector<std::string>& args) {
    std::set<std::string> valued = GameOptions::Valued(), flags = GameOptions::Flags();
    valued.insert({"scene", "frames", "input", "trace"});
    flags.insert("headless");
    CommandLine cl(args, valued, flags);
    if (!cl.Has("headless")) throw UsageError("only headless runs exist; add --headless (the windowed game is `tessera` alone)");
    if (!cl.Has("frames")) throw UsageError("--frames N is required");
    // The default of 0 is outside the allowed range, but it is not used: a missing --frames has
    // already been refused above.
    const long frames = cl.GetLong("frames", 0, 1, 10'000'000);
    const GameOptions game(cl);

    Engine::RuntimeOptions options;
    options.headless = true;
    options.traceFile = cl.Get("trace");
    options.contentRoot = game.ContentRoot();
    options.dataDir = game.DataDir();
    options.seed = game.Seed();
    // Set before the runtime is built, so that its construction already runs under the chosen
    // setting.
    Engine::Log::SetEnabled(game.Log());

    Engine::Runtime runtime(options);
    // The boot scene turns debug lines off; this setting keeps them for `--log`.
    runtime.GetSettings().Set("log", "debug", game.Log());
    // Queued before any frame is played, so that an event on an early frame does not come too
    // late.
    if (cl.Has("input")) QueuePointerScript(runtime.Input(), cl.Get("input"));
    Engine::SceneLoader& scenes = runtime.Scenes();
    if (cl.Has("scene")) {
        const std::string name = cl.Get("scene");
        GameOptions::RequireScene(scenes, runtime.Options().contentRoot, name);
        scenes.LoadScene(name);
    } else {
        // Without this check an empty build list would have index 0 loaded from nothing; the
        // message names the list to look at.
        if (scenes.BuildCount() == 0) throw std::runtime_error(runtime.Options().contentRoot + "/build.json lists no scenes");
        scenes.LoadScene(0);
    }
    for (long i = 0; i < frames; ++i) runtime.Frame();

    // The root count and the scene name have to be taken before Shutdown unloads the scenes, and
    // the name is copied into a string because the Scene may be gone by the time it is printed.
    // The trace count is read afterwards, so it includes the events of the teardown.
    std::size_t objects = 0;
    scenes.ForEachLoadedRoot([&](Engine::SceneObject*) { ++objects; });
    const Engine::Scene* active = scenes.ActiveScene();
    const std::string scene = active ? active->Name() : "-";
    // The teardown unloads scenes and may save: its events and errors belong to the run.
    runtime.Shutdown();
    std::printf("ran %ld frames (%.2f s of game time) in scene %s; %zu root objects; %zu trace events\n", frames,
                runtime.Now(), scene.c_str(), objects, runtime.GetTrace().Events().size());
    return game.ExitStatus();
}

}  // namespace App
