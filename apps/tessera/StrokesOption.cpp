/*
 * Turns --strokes or --solution into the list of strokes to play. The constructor reads a strokes
 * file at once, while a solution is fetched in For, because it needs a runtime with the content
 * loaded. Callers run RequireStage before For, so that a wrong stage number gets its own message.
 */
#include "StrokesOption.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "game/Develop/StagePlay.h"

namespace App {

using Tessera::Develop::Solution;
using Tessera::Develop::StagePlay;

// A missing file is a UsageError; a file that is there but cannot be used is a runtime_error
// naming it. ReadStrokes is given the same name for its own messages.
std::vector<StrokesOption::Stroke> StrokesOption::ReadFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw UsageError("--strokes: no file '" + file + "'");
    const std::string named = "--strokes '" + file + "'";
    if (std::filesystem::is_directory(file, ec)) throw std::runtime_error(named + ": cannot read it: it is a folder");
    errno = 0;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(named + ": cannot read it" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        std::string why = e.what();
        if (const auto tag = why.find("] "); why.rfind("[json.exception", 0) == 0 && tag != std::string::npos) why.erase(0, tag + 2);
        throw std::runtime_error(named + ": not JSON: " + why);
    }
    return Solution::ReadStrokes(doc, named);
}

// The clash is tested before the file is read, so giving both options reports that even when the
// file is missing.
StrokesOption::StrokesOption(const CommandLine& cl) : solution_(cl.Has("solution")) {
    if (solution_ && cl.Has("strokes")) throw UsageError("--strokes FILE and --solution exclude each other");
    if (cl.Has("strokes")) strokes_ = ReadFile(cl.Get("strokes"));
}

// The count comes from the loaded content, so it differs between content folders. With 30 stages,
// asking for 31 answers "stages 1 to 30".
void StrokesOption::RequireStage(Engine::Runtime& runtime, int stage, const std::string& option) {
    const int count = StagePlay::StageCount(runtime);
    if (stage < 1 || stage > count)
        throw UsageError("--" + option + ": no stage " + std::to_string(stage) + " in the first pass (the catalogue " +
                         std::string(StagePlay::Catalogue) + " has " +
                         (count == 1 ? std::string("only stage 1") : "stages 1 to " + std::to_string(count)) + ")");
}

// Returns a copy, which stays valid after the runtime is gone.
std::vector<StrokesOption::Stroke> StrokesOption::For(Engine::Runtime& runtime, int stage) const {
    if (!solution_) return strokes_;
    const Solution* solution = StagePlay::SolutionOf(runtime, stage);
    if (!solution)
        throw std::runtime_error("--solution: the layout of stage " + std::to_string(stage) +
                                 " carries no Develop.Solution on its root");
    return solution->Strokes();
}

}  // namespace App
