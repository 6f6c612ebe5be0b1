// The animation demo drawn through OpenGL at two frames: the walking rig shows two different poses. Without
// a display the window falls back to SDL's offscreen driver.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/Platform/Screenshot.h"
#include "engine/Render/Texture.h"

namespace {

TEST(AnimScreenshot, TheDemoRigIsDrawnInTwoDifferentPosesAtTwoFrames) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitiser build: the GL driver's own allocations would count as leaks";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "under node: no GL context (the page draws through the browser's WebGL 2)";
#endif
    Engine::ScreenshotOptions options;
    options.scene = "AnimationDemo";
    options.frames = 10;
    auto first = Engine::Screenshot::Capture(options);
    options.frames = 40;  // half a walk cycle later
    auto second = Engine::Screenshot::Capture(options);
    if (const char* dir = std::getenv("TESSERA_SHOT_DIR")) {  // for looking at the two poses
        first->SavePng(std::string(dir) + "/AnimationDemo-10.png");
        second->SavePng(std::string(dir) + "/AnimationDemo-40.png");
    }
    ASSERT_EQ(first->Width(), second->Width());
    ASSERT_EQ(first->Height(), second->Height());

    const Engine::Color background{0.12f, 0.14f, 0.18f, 1};
    int differing = 0, figure = 0;
    for (int y = 0; y < first->Height(); ++y)
        for (int x = 0; x < first->Width(); ++x) {
            const Engine::Color a = first->GetPixel(x, y), b = second->GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) ++differing;
            // Shirt blue: part of the rig itself, not the floor or the background.
            if (a.b > a.r + 0.2f && a.b > 0.35f && std::abs(a.r - background.r) > 0.02f) ++figure;
        }
    EXPECT_GT(figure, 500) << "the rig is in view";
    EXPECT_GT(differing, 500) << "arms and legs have moved between the two frames";
}

}  // namespace
