// `tessera play`: plays one stage from a chosen start, with strokes from a file, the layout's solution or
// the mouse, and prints its first outcome.
#pragma once

#include <string>
#include <vector>

namespace App {

struct PlayCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
