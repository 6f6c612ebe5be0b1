// `tessera screenshot`: renders frames of a scene offscreen with OpenGL and writes the last one as a PNG.
#pragma once

#include <string>
#include <vector>

namespace App {

struct ScreenshotCommand {
    static const char* Help();
    static int Main(const std::vector<std::string>& args);
};

}  // namespace App
