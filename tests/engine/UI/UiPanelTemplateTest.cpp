// The interface template of the screenshot scene: loads, draws its button and title where the
// screenshot check looks, and its button takes a tap.
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Loads the panel template, steps one frame and compares the collected quads with fixed screen
// positions, then taps the button. It uses a harness of its own without setting a screen size, so
// the numbers hold for the 640 x 1136 reference size. The button's quad comes first and the
// title's glyphs after it.
TEST(UIPanelTemplate, DrawsTheButtonAndTheJapaneseTitleWhereTheScreenshotLooks) {
    Testing::Harness h;
    SceneObject* panel = Instantiate(h.GetRuntime().Assets().LoadTemplate("Templates/Test/UiPanel"));
    ASSERT_NE(panel, nullptr);
    h.Step(1);
    const auto quads = ScreenPasses::Collect(h.GetRuntime());
    // One quad for the button and five for the title, whose space draws nothing.
    ASSERT_EQ(quads.size(), 1u + 5u);
    EXPECT_EQ(quads[0].corners[0], Vector2(200, 328));
    EXPECT_EQ(quads[0].corners[2], Vector2(440, 408));
    EXPECT_NEAR(quads[0].color.r, 0.2f, 1e-6f);
    EXPECT_NEAR(quads[0].color.g, 0.6f, 1e-6f);
    EXPECT_NEAR(quads[0].color.b, 1.0f, 1e-6f);
    for (std::size_t i = 1; i < quads.size(); ++i) {
        EXPECT_NE(quads[i].texture, nullptr);
        EXPECT_GE(quads[i].corners[0].x, 80);
        EXPECT_LE(quads[i].corners[2].x, 560);
        EXPECT_GE(quads[i].corners[0].y, 708);
        EXPECT_LE(quads[i].corners[2].y, 828);
    }
    EXPECT_EQ(panel->Find("Title")->GetComponent<Text>()->GetText(), "ステージ 1");

    int clicks = 0;
    panel->Find("Button")->GetComponent<Button>()->OnClickAsObservable().Subscribe([&] { ++clicks; });
    // The middle of the button's rectangle, x 200 to 440 and y 328 to 408. Two steps reach the
    // release frame, in which the click is already reported.
    h.PressAt(h.Frame() + 1, {320, 368});
    h.ReleaseAt(h.Frame() + 2, {320, 368});
    h.Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
