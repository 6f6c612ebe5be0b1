/*
 * Prints the save data of a data folder as JSON, or one line on why it cannot be used. Main first
 * settles which folder is meant and that it is one, then builds a Runtime on it for the configured
 * key and IV. SaveManager reads the pair of files and hands the JSON to a callback that fills one
 * SaveData. The outcome of the current pair decides the exit status: 0 only when that pair is
 * good, even if a backup can be printed.
 */
#include "SaveCommand.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CommandLine.h"
#include "GameOptions.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Core/SaveJson.h"

namespace App {

namespace fs = std::filesystem;
using Tessera::App::Manager::SaveData;
using Tessera::App::Manager::SaveManager;
using PairRead = Tessera::Core::SaveSystem::PairRead;

namespace {

// Returns the exit status, so that a caller can report and leave in one statement. The line goes
// to stderr, which keeps it apart from the JSON on stdout.
int Fail(const std::string& line) {
    std::fprintf(stderr, "tessera: %s\n", line.c_str());
    return 1;
}

}  // namespace

const char* SaveCommand::Help() {
    return "usage: tessera save dump [--data-dir DIR]\n"
           "  Prints the save data as the next start of the game would read it: an interrupted save completed,\n"
           "  game.bin checked against the digest in system.bin, decrypted with the configured cipher settings\n"
           "  and mapped onto the saved members (defaults filled in, unknown members left out). Reads only.\n"
           "  Exits 1, with one line naming the file and the reason, when that start would reject the pair;\n"
           "  when it would restore the backup pair instead, that is what is printed.\n"
           "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/tessera)\n";
}

int SaveCommand::Main(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "dump")
        throw UsageError(args.empty() ? "save needs a sub-command: dump" : "unknown save sub-command '" + args[0] + "' (expected: dump)");
    // The sub-command is dropped before parsing, so CommandLine sees options alone.
    CommandLine cl(std::vector<std::string>(args.begin() + 1, args.end()), {"data-dir"}, {});
    const bool given = cl.Has("data-dir");
    const std::string dir = given ? cl.Get("data-dir") : Engine::Settings::DefaultDataDir();
    if (given && dir.empty()) throw UsageError("--data-dir needs a folder");
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    // Something that is not a folder stands where the data folder goes, or above it: the game fails on it
    // too, in these words.
    const std::string named = "data folder '" + dir + "' (" + (given ? "from --data-dir" : GameOptions::DefaultSource()) + ")";
    if (fs::exists(status) && !fs::is_directory(status)) return Fail(named + ": not a folder");
    // A missing folder sets ec too, so that code is let through to the two messages below. Other
    // errors, such as a denied permission or a plain file higher up in the path, are reported in
    // the system's words.
    if (ec && ec != std::errc::no_such_file_or_directory) return Fail(named + ": " + ec.message());
    if (!fs::is_directory(status)) {
        // A folder that was named but is not there is a mistake on the command line and exits 2; a
        // missing default folder exits 1.
        if (given) throw UsageError("--data-dir: no folder '" + dir + "'");
        return Fail(dir + ": no data folder yet (the game has not been started here)");
    }

    Engine::Log::SetEnabled(false);
    Engine::RuntimeOptions options;
    options.dataDir = dir;
    Engine::Runtime runtime(options);
    const std::string key = SaveManager::ConfiguredKey(runtime.GetSettings());
    const std::string iv = SaveManager::ConfiguredIV(runtime.GetSettings());

    // The same steps as a start: finish an interrupted save, take a copied system.bin, check, map.
    const std::string game = dir + "/" + SaveManager::GameFile, sys = dir + "/" + SaveManager::SystemFile;
    const std::string internal = runtime.GetSettings().GetString("save", "internalDir", "");
    // The internal system.bin is taken only when the data folder has neither that file nor a
    // pending one. symlink_status looks at the link itself, so a dangling link still counts as
    // present and rules the copy out.
    const bool copies = !fs::exists(fs::symlink_status(sys)) && !fs::exists(fs::symlink_status(sys + SaveManager::PendingSuffix)) &&
                        !internal.empty() && fs::exists(internal + "/" + SaveManager::SystemFile);
    SaveData data;
    // Both ways of reading below write into data through this callback, and print shows what the
    // last mapping left there.
    auto map = [&data](const std::string& json) { data = SaveData::FromJson(json); };
    // With a copied system.bin just the one pair is read, and the backup half of the Inspection
    // stays empty.
    const auto found = copies ? Tessera::Core::SaveSystem::Inspection{SaveManager::ReadPair(game, internal + "/" + SaveManager::SystemFile, key, iv, map), {}}
                              : SaveManager::Inspect(dir, key, iv, map);
    auto print = [&data] { std::printf("%s\n", Tessera::Core::SaveJson::ToJson(data).dump(2).c_str()); };
    if (found.current.result == PairRead::Result::Ok) {
        print();
        return 0;
    }
    if (found.current.result == PairRead::Result::Missing)
        return Fail(game + ": no save yet (the next start writes the defaults)");

    const std::string line = found.current.file + " " + found.current.reason + "; the next start sets the pair aside as *" +
                             SaveManager::RejectedSuffix;
    // The backup goes to stdout while the status stays 1, so a script can tell it from a good
    // current pair.
    if (found.backup.result == PairRead::Result::Ok) {
        print();
        return Fail(line + " and restores the backup pair " + SaveManager::GameFile + SaveManager::BackupSuffix + " (printed)");
    }
    return Fail(line + " and starts over from defaults");
}

}  // namespace App
