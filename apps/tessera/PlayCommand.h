// `tessera play`: plays one stage from a chosen start, with strokes from a file, the layout's solution or
// the mouse, and prints its first outcome; or a run of stages one after another.
#pragma once

#include <string>
#include <vector>

namespace App {

class CommandLine;

struct PlayCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);

private:
    // `--stages A-B`: the stages one after another, as a player goes through the game.
    static int MainStages(const std::vector<std::string>& args, const CommandLine& given);
};

}  // namespace App
