// The strokes a play or a screenshot draws: `--strokes FILE` or `--solution` (the layout's own), read and
// checked the same way for every command that takes them.
#pragma once

#include <string>
#include <vector>

#include "game/Develop/Solution.h"

namespace Engine {
class Runtime;
}

namespace App {

class CommandLine;

class StrokesOption {
public:
    using Stroke = Tessera::Develop::Solution::StrokeData;

    // Reads --strokes at once (a file that is not there is a usage error, one that does not read as strokes
    // a failure naming it); --solution is looked up later, on the runtime that has the content.
    explicit StrokesOption(const CommandLine& cl);

    // The strokes to play on stage `stage` (none when neither option was given).
    std::vector<Stroke> For(Engine::Runtime& runtime, int stage) const;

    // A usage error naming `option` unless `stage` is in the first pass of the runtime's catalogue.
    static void RequireStage(Engine::Runtime& runtime, int stage, const std::string& option = "stage");
    static std::vector<Stroke> ReadFile(const std::string& file);

private:
    bool solution_ = false;
    std::vector<Stroke> strokes_;
};

}  // namespace App
