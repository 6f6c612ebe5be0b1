// Renders frames of a scene offscreen, through OpenGL in a hidden window, and hands back the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Runtime;
class Texture;

struct ScreenshotOptions {
    std::string scene;        // a name from the build list
    long frames = 1;          // frames of 1/60 s before the capture
    // The picture's size; the game draws into the part a window of this size letter-boxes for it.
    int width = 640, height = 1136;
    std::string contentRoot;  // empty: the built-in content folder
    std::string dataDir;
    std::uint64_t seed = 0;
    // Runs once the scene is loaded, before the frames (tests add objects this way).
    std::function<void(Runtime&)> prepare;
};

class Screenshot {
public:
    // Throws WindowError when no display or OpenGL context can be had.
    static std::unique_ptr<Texture> Capture(const ScreenshotOptions& options);
    // The driver's name of the last capture's renderer ("llvmpipe ..."), for reports.
    static const std::string& LastRenderer();
};

}  // namespace Engine
