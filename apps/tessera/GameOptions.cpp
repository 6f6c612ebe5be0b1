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

// Where the default data folder came from, for the message when it cannot be used.
std::string DefaultSource() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return "from XDG_DATA_HOME";
    if (const char* home = std::getenv("HOME"); home && *home) return "from HOME";
    return "the fallback in the working folder";
}

void PrepareDataDir(const std::string& dir, const std::string& source) {
    const std::string named = "data folder '" + dir + "' (" + source + ")";
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) throw std::runtime_error(named + ": not a folder");
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error(named + ": cannot create it: " + ec.message());
}

}  // namespace

const std::set<std::string>& GameOptions::Valued() {
    static const std::set<std::string> names{"content", "data-dir", "seed"};
    return names;
}

const std::set<std::string>& GameOptions::Flags() {
    static const std::set<std::string> names{"log"};
    return names;
}

GameOptions::GameOptions(const CommandLine& cl) : errorsBefore_(Engine::Log::ErrorCount()) {
    contentRoot_ = cl.Get("content");
    std::error_code ec;
    if (!contentRoot_.empty() && !fs::is_directory(contentRoot_, ec)) throw UsageError("--content: no folder '" + contentRoot_ + "'");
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
