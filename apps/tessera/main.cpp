// The Tessera executable: the game by default; headless runs and content tools as sub-commands.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "CommandLine.h"
#include "GameSetup.h"
#include "ProgressionCommand.h"
#include "RunCommand.h"
#include "ScreenshotCommand.h"
#include "SaveCommand.h"
#include "engine/Assets/AssetError.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/WindowError.h"
#include "game/Core/SaveSystem.h"

namespace {

const char* kHelp =
    "usage: tessera [COMMAND] [OPTIONS]\n"
    "  (no command)  play the game in a window (without a display: the headless demo run)\n"
    "  run           play a scene headless for N frames: tessera run --headless --frames N [--scene NAME]\n"
    "  check         read every content file and report faults\n"
    "  screenshot    render frames of a scene offscreen into a PNG (needs a display or xvfb-run)\n"
    "  save dump     print the decrypted save data of a data folder: tessera save dump [--data-dir DIR]\n"
    "  progression   preview a catalogue's progression: tessera progression --clears N [--seed S]\n"
    "  help          this text; `tessera COMMAND --help` describes one command\n";

struct Command {
    const char* name;
    const char* (*help)();
    int (*main)(const std::vector<std::string>&);
};

const Command kCommands[] = {
    {"run", &App::RunCommand::Help, &App::RunCommand::Main},
    {"check", &App::CheckCommand::Help, &App::CheckCommand::Main},
    {"screenshot", &App::ScreenshotCommand::Help, &App::ScreenshotCommand::Main},
    {"save", &App::SaveCommand::Help, &App::SaveCommand::Main},
    {"progression", &App::ProgressionCommand::Help, &App::ProgressionCommand::Main},
};

int Play() {
    App::RegisterGameTypes();
    std::unique_ptr<Engine::Application> app;
    try {
        app = std::make_unique<Engine::Application>(Engine::RuntimeOptions{}, Engine::Application::Options{});
    } catch (const Engine::WindowError& e) {
        std::printf("%s\nNo window: running the headless demo scene for 600 frames instead.\n", e.what());
        return App::RunCommand::Main({"--headless", "--frames", "600"});
    }
    try {
        app->Run();
    } catch (const Tessera::Core::SaveSystem::FolderInUse& e) {
        // Started a second time on one data folder: the player sees why the window closes at once.
        app->GetWindow().ShowError("Tessera", e.what());
        throw;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty()) return Play();
        const std::string command = args[0];
        if (command == "help" || command == "--help" || command == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        for (const Command& c : kCommands) {
            if (command != c.name) continue;
            std::vector<std::string> rest(args.begin() + 1, args.end());
            for (const std::string& a : rest)
                if (a == "--help" || a == "-h") {
                    std::fputs(c.help(), stdout);
                    return 0;
                }
            return c.main(rest);
        }
        throw App::UsageError("unknown command '" + command + "' (try: tessera --help)");
    } catch (const App::UsageError& e) {
        std::fprintf(stderr, "tessera: %s\n", e.what());
        return 2;
    } catch (const Engine::AssetError& e) {
        std::fprintf(stderr, "tessera: content error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessera: %s\n", e.what());
        return 1;
    }
}
