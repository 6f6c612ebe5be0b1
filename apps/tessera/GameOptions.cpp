/*
 * Reads the options shared by the commands that start the game, and makes sure the data folder
 * exists before a runtime is given it. Commands merge Valued and Flags into their own option sets,
 * parse, and pass the result to the constructor. The log's error count is taken at construction
 * and subtracted in ExitStatus, so a run answers only for errors logged in between.
 */
#include "GameOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "CommandLine.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/Settings.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// The status check comes first so that a plain file standing at the path is reported as "not a
// folder" and not with the system's wording. A folder that already exists passes, since
// create_directories sets no error for it.
void PrepareDataDir(const std::string& dir, const std::string& source) {
    const std::string named = "data folder '" + dir + "' (" + source + ")";
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) throw std::runtime_error(named + ": not a folder");
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error(named + ": cannot create it: " + ec.message());
}

}  // namespace

std::string GameOptions::DefaultSource() {
    // The test of `*xdg` treats a variable that is set but empty like one that is not set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return "from XDG_DATA_HOME";
    if (const char* home = std::getenv("HOME"); home && *home) return "from HOME";
    return "the fallback in the working folder";
}

std::string GameOptions::ContentFolder(const CommandLine& cl) {
    const std::string dir = cl.Get("content");
    if (dir.empty()) return dir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw UsageError("--content: no folder '" + dir + "'");
    // Without its build list a folder would only fail later, in words that hide the wrong option.
    if (!fs::exists(fs::path(dir) / "build.json", ec))
        throw UsageError("--content: '" + dir + "' is not a content folder (no build.json)");
    return dir;
}

const std::set<std::string>& GameOptions::Valued() {
    static const std::set<std::string> names{"content", "data-dir", "seed"};
    return names;
}

const std::set<std::string>& GameOptions::Flags() {
    static const std::set<std::string> names{"log"};
    return names;
}

GameOptions::GameOptions(const CommandLine& cl) : errorsBefore_(Engine::Log::ErrorCount()) {
    contentRoot_ = ContentFolder(cl);
    // The upper limit is the largest 32-bit signed value, so it fits `long` on every platform.
    seed_ = static_cast<std::uint64_t>(cl.GetLong("seed", 0, 0, 2'147'483'647));
    log_ = cl.Has("log");
    if (cl.Has("data-dir")) {
        dataDir_ = cl.Get("data-dir");
        PrepareDataDir(dataDir_, "from --data-dir");
    } else {
        dataDir_ = Engine::Settings::DefaultDataDir();
        PrepareDataDir(dataDir_, DefaultSource());
    }
}

void GameOptions::RequireScene(const Engine::SceneLoader& scenes, const std::string& contentRoot, const std::string& name) {
    if (scenes.BuildIndexOf(name) < 0)
        throw UsageError("--scene: no scene named '" + name + "' in " + (fs::path(contentRoot) / "build.json").string());
}

int GameOptions::ExitStatus() const {
    const long errors = Engine::Log::ErrorCount() - errorsBefore_;
    if (errors == 0) return 0;
    std::fprintf(stderr, "tessera: %ld error%s logged (the [error] lines above)\n", errors, errors == 1 ? " was" : "s were");
    return 1;
}

}  // namespace App
