// `tessera check`: reads every content file the way the game would and reports each fault.
#pragma once

#include <string>
#include <vector>

namespace App {

struct CheckCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
