// Pixel facts of the stage scene's panels as `tessera screenshot` wrote them: the HUD during play (retry
// button, stage number) and the result panel before the next stage (card, title ribbon, buttons, dimming).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Render/Texture.h"

namespace {

using Engine::Color;

std::unique_ptr<Engine::Texture> Load(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path) return nullptr;
    return Engine::Texture::LoadPng(path);
}

bool Near(const Color& c, float r, float g, float b, float tolerance) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}

// Pixels in a box (from the bottom-left) that pass `test`, as a fraction of the box.
template <class F>
float Share(const Engine::Texture& shot, int x0, int y0, int x1, int y1, F test) {
    int hit = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total)
            if (test(shot.GetPixel(x, y))) ++hit;
    return static_cast<float>(hit) / static_cast<float>(total);
}

class StagePanelsShot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hud = Load("TESSERA_HUD_SHOT");
        result = Load("TESSERA_RESULT_SHOT");
    }
    static void TearDownTestSuite() {
        hud.reset();
        result.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(hud) << "TESSERA_HUD_SHOT names the HUD picture";
        ASSERT_TRUE(result) << "TESSERA_RESULT_SHOT names the result panel picture";
    }
    static inline std::unique_ptr<Engine::Texture> hud, result;
};

// The canvas is 640 x 1136: the retry button is 104 x 104 at 76, 84 from the top left; the stage number is
// 340 x 76, centred 84 from the top.
TEST_F(StagePanelsShot, TheHudShowsTheOrangeRetryButtonAndTheStageNumberAtTheTop) {
    EXPECT_EQ(hud->Width(), 640);
    EXPECT_EQ(hud->Height(), 1136);
    const float orange = Share(*hud, 40, 1020, 112, 1090, [](const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.4f; });
    EXPECT_GT(orange, 0.5f) << "the round retry button is orange";
    const float white = Share(*hud, 200, 1030, 440, 1075, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    EXPECT_GT(white, 0.03f) << "the stage number's white strokes";
    EXPECT_LT(white, 0.6f);
    // Below the HUD the stage shows undimmed: no panel is open during play.
    const Color middle = hud->GetPixel(80, 700);
    EXPECT_GT(middle.r + middle.g + middle.b, 1.5f);
}

// The result card is 540 x 600 in the centre; its title ribbon 230 above the centre, the start button 90
// below, the skin button 215 below.
TEST_F(StagePanelsShot, TheResultPanelShowsItsCardTitleAndButtonsOverADimmedStage) {
    const Color card = result->GetPixel(80, 600);
    EXPECT_TRUE(Near(card, 0.98f, 0.95f, 0.88f, 0.08f)) << card.r << " " << card.g << " " << card.b;
    const float red = Share(*result, 140, 775, 500, 825, [](const Color& c) { return c.r > 0.7f && c.g < 0.45f && c.b < 0.45f; });
    EXPECT_GT(red, 0.4f) << "the title ribbon";
    const float white = Share(*result, 180, 775, 460, 825, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    EXPECT_GT(white, 0.05f) << "the title's white glyphs";
    const float orange = Share(*result, 160, 450, 480, 470, [](const Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.4f; });
    EXPECT_GT(orange, 0.5f) << "the start button";
    const float teal = Share(*result, 210, 330, 430, 345, [](const Color& c) { return c.r < 0.35f && c.g > 0.55f && c.b > 0.6f; });
    EXPECT_GT(teal, 0.5f) << "the skin button";
    // Outside the card the stage is dimmed well below the HUD picture's brightness.
    const Color out = result->GetPixel(20, 200), bright = hud->GetPixel(20, 200);
    EXPECT_LT(out.r + out.g + out.b, 0.6f * (bright.r + bright.g + bright.b));
}

}  // namespace
