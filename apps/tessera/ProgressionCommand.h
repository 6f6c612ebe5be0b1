// `tessera progression`: plays a number of stage completions on a fresh save and prints the progression.
#pragma once

#include <string>
#include <vector>

namespace App {

struct ProgressionCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
