#include "SaveCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Core/SaveFormat.h"

namespace App {

namespace fs = std::filesystem;
using Tessera::App::Manager::SaveManager;
using Tessera::Core::SaveFormat;

namespace {

bool ReadAll(const fs::path& path, SaveFormat::Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Note(const std::string& line) { std::fprintf(stderr, "tessera save dump: %s\n", line.c_str()); }

}  // namespace

const char* SaveCommand::Help() {
    return "usage: tessera save dump [--data-dir DIR]\n"
           "  Prints the save data of game.bin as JSON, decrypted with the configured cipher settings, and\n"
           "  says on stderr when system.bin is missing or its digest does not match game.bin (the next start\n"
           "  would then reset progress). Reads only; exits 1 when the digest does not match.\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n";
}

int SaveCommand::Main(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "dump")
        throw UsageError(args.empty() ? "save needs a sub-command: dump" : "unknown save sub-command '" + args[0] + "' (expected: dump)");
    CommandLine cl(std::vector<std::string>(args.begin() + 1, args.end()), {"data-dir"}, {});
    const std::string dir = cl.Has("data-dir") ? cl.Get("data-dir") : Engine::Settings::DefaultDataDir();
    if (!fs::is_directory(dir)) throw UsageError("--data-dir: no folder '" + dir + "'");

    Engine::Log::SetEnabled(false);
    Engine::RuntimeOptions options;
    options.dataDir = dir;
    Engine::Runtime runtime(options);

    SaveFormat::Bytes game, system;
    if (!ReadAll(fs::path(dir) / SaveManager::GameFile, game)) {
        std::fprintf(stderr, "tessera: no %s in %s\n", SaveManager::GameFile, dir.c_str());
        return 1;
    }
    for (const char* name : {SaveManager::GameFile, SaveManager::SystemFile})
        if (fs::exists(fs::path(dir) / (std::string(name) + SaveManager::PendingSuffix)))
            Note(std::string("an interrupted save left ") + name + SaveManager::PendingSuffix +
                 "; the next start completes or discards it");

    const std::string digest = SaveFormat::Digest(game);
    bool matches = false;
    if (!ReadAll(fs::path(dir) / SaveManager::SystemFile, system)) {
        Note("system.bin is missing: the next start resets progress");
    } else {
        try {
            const std::string hash = SaveFormat::DecodeSystem(system).HashCode;
            matches = !hash.empty() && hash == digest;
            if (!matches)
                Note("digest mismatch: system.bin holds '" + hash + "', game.bin hashes to '" + digest +
                     "': the next start resets progress");
        } catch (const std::exception& e) {
            Note(std::string("system.bin is unreadable (") + e.what() + "): the next start resets progress");
        }
    }

    const std::string key = SaveManager::ConfiguredKey(runtime.GetSettings());
    const std::string iv = SaveManager::ConfiguredIV(runtime.GetSettings());
    try {
        const std::string json = SaveFormat::DecodeString(SaveFormat::Decrypt(game, key, iv));
        std::printf("%s\n", nlohmann::ordered_json::parse(json).dump(2).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessera: game.bin cannot be read: %s\n", e.what());
        return 1;
    }
    return matches ? 0 : 1;
}

}  // namespace App
