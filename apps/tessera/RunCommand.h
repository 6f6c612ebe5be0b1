// `tessera run`: plays a scene for a number of frames, headless, and reports what happened.
#pragma once

#include <string>
#include <vector>

namespace App {

struct RunCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
