// The Tessera executable: the game by default; headless runs and content tools as sub-commands.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CheckCommand.h"
#include "CommandLine.h"
#include "GameOptions.h"
#include "PlayCommand.h"
#include "ProgressionCommand.h"
#include "RunCommand.h"
#include "ScreenshotCommand.h"
#include "SaveCommand.h"
#include "TypesCommand.h"
#include "engine/Assets/AssetError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/WindowError.h"
#include "game/Core/SaveSystem.h"

namespace {

const char* kHelp =
    "usage: tessera [COMMAND] [OPTIONS]\n"
    "  (no command)  play the game in a window (without a display: the headless demo run);\n"
    "                takes --content DIR, --data-dir DIR, --seed S and --log before any command\n"
    "  play          play one stage from the command line: tessera play --stage N [--strokes FILE | --solution]\n"
    "  run           play a scene headless for N frames: tessera run --headless --frames N [--scene NAME]\n"
    "  check         read every content file and report faults\n"
    "  screenshot    render frames of a scene offscreen into a PNG (a display, xvfb-run or SDL's offscreen driver)\n"
    "  save dump     print the decrypted save data of a data folder: tessera save dump [--data-dir DIR]\n"
    "  progression   preview a catalogue's progression: tessera progression --clears N [--seed S]\n"
    "  types         every type the content can name, its designer fields and their defaults, as JSON\n"
    "  help          this text; `tessera help COMMAND` or `tessera COMMAND --help` describes one command\n"
    "Exit status: 0 done, 1 failed (each failure is one line on stderr naming the file and the reason; a run\n"
    "that logged errors says how many), 2 the command line is wrong.\n";

// One sub-command: the word that selects it and the two static functions behind it. main gets the
// arguments after that word and returns the exit status of the process.
struct Command {
    const char* name;
    const char* (*help)();
    int (*main)(const std::vector<std::string>&);
};

// Both the dispatch and `tessera help COMMAND` go through this table. The general help text is
// written by hand, so a new entry needs its line in kHelp as well.
const Command kCommands[] = {
    {"play", &App::PlayCommand::Help, &App::PlayCommand::Main},
    {"run", &App::RunCommand::Help, &App::RunCommand::Main},
    {"check", &App::CheckCommand::Help, &App::CheckCommand::Main},
    {"screenshot", &App::ScreenshotCommand::Help, &App::ScreenshotCommand::Main},
    {"save", &App::SaveCommand::Help, &App::SaveCommand::Main},
    {"progression", &App::ProgressionCommand::Help, &App::ProgressionCommand::Main},
    {"types", &App::TypesCommand::Help, &App::TypesCommand::Main},
};

// Matches the whole name, case included, and returns null when there is none. "help" is not in the
// table, because main deals with it before looking here.
const Command* Find(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// The windowed game. The options are parsed before the window is opened, so a wrong command line
// fails without one appearing.
int Play(const std::vector<std::string>& args) {
    const App::GameOptions game(App::CommandLine(args, App::GameOptions::Valued(), App::GameOptions::Flags()));
    // Declared outside the try because the application has to live on after its construction has
    // succeeded.
    std::unique_ptr<Engine::Application> app;
    try {
        Engine::RuntimeOptions options;
        options.contentRoot = game.ContentRoot();
        options.dataDir = game.DataDir();
        options.seed = game.Seed();
        app = std::make_unique<Engine::Application>(options, Engine::Application::Options{});
    } catch (const Engine::WindowError& e) {
        std::printf("%s\nNo window: running the headless demo scene for 600 frames instead.\n", e.what());
        // The user's own options follow the fixed ones: `tessera --seed 7` becomes --headless
        // --frames 600 --seed 7. They have been accepted above as game options, which `run` takes
        // too. No --scene is passed, so the run starts at build index 0.
        std::vector<std::string> run{"--headless", "--frames", "600"};
        run.insert(run.end(), args.begin(), args.end());
        return App::RunCommand::Main(run);
    }
    // The boot scene turns debug lines off; this setting keeps them for `--log`.
    if (game.Log()) app->GetRuntime().GetSettings().Set("log", "debug", true);
    try {
        app->Run();
    } catch (const Tessera::Core::SaveSystem::FolderInUse& e) {
        // Started a second time on one data folder: the player sees why the window closes at once.
        app->GetWindow().ShowError("Tessera", e.what());
        // Passed on after the message box, so that the process ends through the handlers in main
        // and not as a normal exit.
        throw;
    }
    // Shut down before the status is asked for, in the same order as RunCommand, so that errors
    // from the teardown are counted.
    app->GetRuntime().Shutdown();
    return game.ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The handlers below turn every listed exception into one line on stderr and an exit status,
    // for the windowed game as well as the commands. A first argument with two dashes goes to
    // Play, so `tessera --seed 7` starts the game; --help is held back by name, and -h does not
    // match because it has a single dash.
    try {
        // Options alone are the game's: the page passes the folder its content was preloaded in.
        if (args.empty() || (args[0].rfind("--", 0) == 0 && args[0] != "--help")) return Play(args);
        const std::string command = args[0];
        if (command == "help" || command == "--help" || command == "-h") {
            // `tessera help run` is two arguments, the most that are allowed; a third is refused.
            if (args.size() > 2) throw App::UsageError("help takes one command at most");
            if (args.size() == 1) {
                std::fputs(kHelp, stdout);
                return 0;
            }
            const Command* c = Find(args[1]);
            if (!c) throw App::UsageError("no command '" + args[1] + "' to describe (try: tessera help)");
            std::fputs(c->help(), stdout);
            return 0;
        }
        const Command* c = Find(command);
        if (!c) throw App::UsageError("unknown command '" + command + "' (try: tessera --help)");
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Looked for in any position before the command parses its arguments, so `tessera run
        // --help` works although the required --headless and --frames are missing.
        for (const std::string& a : rest)
            if (a == "--help" || a == "-h") {
                std::fputs(c->help(), stdout);
                return 0;
            }
        return c->main(rest);
    } catch (const App::UsageError& e) {
        // Handlers are tried from the top. This one must stay above std::exception, or a wrong
        // command line would exit with 1 instead of 2; the filesystem handler would likewise never
        // be reached below it.
        std::fprintf(stderr, "tessera: %s\n", e.what());
        return 2;
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "tessera: content error: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        // The library's wording ("filesystem error: cannot ...: File exists [path]") is not ours: file first.
        std::fprintf(stderr, "tessera: '%s': %s\n", e.path1().string().c_str(), e.code().message().c_str());
        return 1;
    } catch (const std::exception& e) {
        // Takes the remaining failures, such as the runtime_errors of the commands, whose messages
        // already name the option or file.
        std::fprintf(stderr, "tessera: %s\n", e.what());
        return 1;
    }
}
