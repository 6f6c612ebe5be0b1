// The Tessera executable: the game by default; headless runs and content tools as sub-commands.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "CommandLine.h"
#include "RunCommand.h"
#include "engine/Assets/AssetError.h"

namespace {

const char* kHelp =
    "usage: tessera [COMMAND] [OPTIONS]\n"
    "  (no command)  play the game (until the window exists: the headless demo run)\n"
    "  run           play a scene headless for N frames: tessera run --headless --frames N [--scene NAME]\n"
    "  check         read every content file and report faults\n"
    "  help          this text; `tessera COMMAND --help` describes one command\n";

struct Command {
    const char* name;
    const char* (*help)();
    int (*main)(const std::vector<std::string>&);
};

const Command kCommands[] = {
    {"run", &App::RunCommand::Help, &App::RunCommand::Main},
    {"check", &App::CheckCommand::Help, &App::CheckCommand::Main},
};

int Play() {
    std::puts("The window is not built yet: running the headless demo scene for 600 frames instead.");
    return App::RunCommand::Main({"--headless", "--frames", "600"});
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
