// Renders the drawing test scene through OpenGL and checks facts of the picture. Without a display the
// window falls back to SDL's offscreen driver, so these run everywhere but under the sanitisers.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Platform/Screenshot.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Screen.h"
#include "engine/Render/Texture.h"

namespace {

using Engine::Color;

// The software GL driver keeps allocations the leak checker reports; sanitiser builds leave drawing out.
bool CanDraw(std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    why = "sanitiser build: the GL driver's own allocations would count as leaks";
    return false;
#elif defined(__EMSCRIPTEN__)
    why = "under node: no GL context (the page draws through the browser's WebGL 2)";
    return false;
#else
    (void)why;
    return true;
#endif
}

bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(Screenshot, RenderTestSceneShowsTheCubeTheSpriteAndTheSparks) {
    if (std::string why; !CanDraw(why)) GTEST_SKIP() << why;
    Engine::ScreenshotOptions options;
    options.scene = "RenderTest";
    options.frames = 10;
    auto shot = Engine::Screenshot::Capture(options);
    ASSERT_EQ(shot->Width(), 640);
    ASSERT_EQ(shot->Height(), 1136);
    // Screen size is put back after the capture.
    EXPECT_EQ(Engine::Screen::Width(), Engine::Screen::ReferenceWidth);

    const Color centre = shot->GetPixel(320, 568);
    EXPECT_GT(centre.r, 0.5f) << "the lit red cube covers the centre";
    EXPECT_LT(centre.g, 0.25f);
    EXPECT_LT(centre.b, 0.25f);

    const Color background{0.1f, 0.12f, 0.16f, 1};
    EXPECT_TRUE(Near(shot->GetPixel(10, 10), background, 0.02f));

    // The sprite's top-left cell is red, its other cells white or blue; the sparks are yellow.
    int spriteRed = 0, spriteOther = 0, sparks = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            const Color c = shot->GetPixel(x, y);
            if (y > 800 && c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) ++spriteRed;
            if (y > 800 && (Near(c, {0.96f, 0.96f, 0.96f, 1}, 0.05f) || Near(c, {0.16f, 0.35f, 0.86f, 1}, 0.05f))) ++spriteOther;
            if (y < 450 && c.r > 0.5f && c.g > 0.4f && c.b < 0.3f) ++sparks;
        }
    EXPECT_GT(spriteRed, 50);
    EXPECT_GT(spriteOther, 500);
    EXPECT_GT(sparks, 50);
}

// A window of another shape letter-boxes the portrait game; a picture of that shape shows the same.
TEST(Screenshot, APictureOfAnotherShapeShowsTheWholeLayoutBetweenBars) {
    if (std::string why; !CanDraw(why)) GTEST_SKIP() << why;
    Engine::ScreenshotOptions options;
    options.scene = "RenderTest";
    options.frames = 10;
    options.width = 1136;
    options.height = 640;
    auto shot = Engine::Screenshot::Capture(options);
    ASSERT_EQ(shot->Width(), 1136);
    ASSERT_EQ(shot->Height(), 640);
    // The game's rectangle is 360 x 640 in the middle: x from 388 to 748.
    const Color bar{0, 0, 0, 1}, background{0.1f, 0.12f, 0.16f, 1};
    for (int x : {0, 200, 386, 749, 900, 1135}) EXPECT_TRUE(Near(shot->GetPixel(x, 320), bar, 0.01f)) << "bar at x " << x;
    for (int x : {390, 745}) EXPECT_TRUE(Near(shot->GetPixel(x, 5), background, 0.02f)) << "game at x " << x;
    EXPECT_GT(shot->GetPixel(568, 320).r, 0.5f) << "the cube is at the centre of the game, as in the portrait picture";
    // The whole height is the game's: its top and bottom rows are the scene, not bars.
    EXPECT_TRUE(Near(shot->GetPixel(400, 0), background, 0.02f));
    EXPECT_TRUE(Near(shot->GetPixel(400, 639), background, 0.02f));
}

TEST(Screenshot, ACameraRendersIntoARenderTextureThatReadsBack) {
    if (std::string why; !CanDraw(why)) GTEST_SKIP() << why;
    Engine::RenderTexture target(32, 16);
    Engine::ScreenshotOptions options;
    options.width = 64;
    options.height = 64;
    options.frames = 0;
    options.prepare = [&target](Engine::Runtime&) {
        auto* cam = Engine::SceneObject::Create("Capture")->AddComponent<Engine::Camera>();
        cam->SetBackgroundColor({0, 1, 0, 1});
        cam->SetTargetTexture(&target);
        cam->Render();
        target.ReadBack();
    };
    Engine::Screenshot::Capture(options);
    ASSERT_EQ(target.Width(), 32);
    const Engine::Color c = target.GetPixel(16, 8);
    EXPECT_NEAR(c.g, 1, 0.01f);
    EXPECT_NEAR(c.r, 0, 0.01f);
}

}  // namespace
