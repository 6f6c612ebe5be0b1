// Pixel facts of the render test scene as `tessera screenshot` wrote it: the cube, the button and the
// Japanese title stand where the scene puts them, in their colours. No golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Render/Texture.h"

namespace {

using Engine::Color;

class RenderTestShot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* path = std::getenv("TESSERA_SCREENSHOT");
        ASSERT_NE(path, nullptr) << "TESSERA_SCREENSHOT names the PNG to check";
        shot = Engine::Texture::LoadPng(path);
    }
    static void TearDownTestSuite() { shot.reset(); }
    // Pixels from the bottom-left, as the texture stores them.
    static Color At(int x, int y) { return shot->GetPixel(x, y); }
    static inline std::unique_ptr<Engine::Texture> shot;
};

TEST_F(RenderTestShot, IsTheReferencePortraitSize) {
    EXPECT_EQ(shot->Width(), 640);
    EXPECT_EQ(shot->Height(), 1136);
}

TEST_F(RenderTestShot, TheLitCubeIsRedAtTheCentre) {
    const Color c = At(320, 568);
    EXPECT_GT(c.r, 0.6f);
    EXPECT_LT(c.g, 0.3f);
    EXPECT_LT(c.b, 0.3f);
}

TEST_F(RenderTestShot, TheButtonShowsItsColourWhereItStands) {
    // The button is 240 x 80 at x 200-440, y 328-408 from the bottom; #3399FF.
    for (auto [x, y] : {std::pair{320, 368}, {210, 335}, {430, 400}}) {
        const Color c = At(x, y);
        EXPECT_NEAR(c.r, 0.2f, 0.03f) << x << "," << y;
        EXPECT_NEAR(c.g, 0.6f, 0.03f) << x << "," << y;
        EXPECT_NEAR(c.b, 1.0f, 0.03f) << x << "," << y;
    }
}

TEST_F(RenderTestShot, TheJapaneseTitleLeavesYellowGlyphPixelsInItsBand) {
    // Title "ステージ 1" in #FFE000, centred in x 80-560, y 708-828 from the bottom.
    int yellow = 0, total = 0;
    for (int y = 708; y < 828; ++y)
        for (int x = 80; x < 560; ++x) {
            const Color c = At(x, y);
            ++total;
            if (c.r > 0.8f && c.g > 0.7f && c.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, total / 50) << "glyph strokes cover a few percent of the band";
    EXPECT_LT(yellow, total / 2);
    // Outside the band the background shows.
    const Color corner = At(5, 1130);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f);
}

}  // namespace
