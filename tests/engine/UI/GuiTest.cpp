// The immediate-mode overlay: drawn above every canvas, buttons clicked in screen pixels.
#include <vector>

#include "UiFixture.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Gui.h"

using namespace Engine;

namespace {

// Drives Gui drawers through the harness: a drawer registered with AddDrawer is called while
// frames are stepped, and what it draws is read back through ScreenPasses::Collect. The drawers
// capture the tests' local variables by reference, so a test changes those between steps to alter
// the next frame. Pointer events are scheduled for coming frames relative to h.Frame() and take
// effect once Step reaches them.
class UIGuiTest : public UiTest::UiFixture {};

TEST_F(UIGuiTest, ButtonReportsAClickInTheReleaseFrameOnlyWhenPressedAndReleasedOnIt) {
    const Rect rect{20, 1000, 200, 80};
    std::vector<long> clicked;
    Subscription drawer = Gui::AddDrawer(h.GetRuntime(), [&] {
        if (Gui::Button(rect, "Retry")) clicked.push_back(h.Frame());
    });

    const long f = h.Frame();
    h.PressAt(f + 1, {100, 1040});
    h.ReleaseAt(f + 3, {110, 1030});
    // Steps one frame past the release, so a click reported twice would show up as a second entry.
    h.Step(4);
    EXPECT_EQ(clicked, std::vector<long>{f + 3});

    struct Gesture {
        Vector2 press, release;
    };
    // The button covers x 20 to 220 and y 1000 to 1080. The gestures press left of it and release
    // on it, press on it and release below it, and miss it both times.
    for (const Gesture g : {Gesture{{10, 1040}, {100, 1040}}, Gesture{{100, 1040}, {100, 900}},
                            Gesture{{300, 300}, {300, 300}}}) {
        clicked.clear();
        const long s = h.Frame();
        h.PressAt(s + 1, g.press);
        h.ReleaseAt(s + 2, g.release);
        h.Step(3);
        EXPECT_TRUE(clicked.empty());
    }

    // Once disposed, the drawer no longer runs, so the gesture that clicked before has no effect
    // and no quads remain.
    drawer.Dispose();
    h.PressAt(h.Frame() + 1, {100, 1040});
    h.ReleaseAt(h.Frame() + 2, {100, 1040});
    h.Step(3);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(ScreenPasses::Collect(h.GetRuntime()).empty());
}

TEST_F(UIGuiTest, OverlayQuadsComeAfterCanvasesAndLastOnlyForTheirFrame) {
    SceneObject* canvas = MakeCanvas("Canvas", 500);
    MakeImage("Panel", canvas, {0, 0}, {100, 100}, {0, 1, 0, 1});
    Texture black(1, 1);
    black.SetPixel(0, 0, {0, 0, 0, 1});
    float alpha = 0.25f;
    bool draw = true;
    Subscription drawer = Gui::AddDrawer(h.GetRuntime(), [&] {
        if (!draw) return;
        Gui::DrawTexture({0, 0, 640, 1136}, &black, {1, 1, 1, alpha});
        Gui::Label({0, 0, 640, 100}, "ステージ", 30, {1, 1, 0, 1});
    });
    // Outside a drawer the calls draw nothing.
    Gui::DrawTexture({0, 0, 10, 10}, nullptr);
    EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));

    h.Step(1);
    auto quads = ScreenPasses::Collect(h.GetRuntime());
    // One quad for the panel, one for the texture and one for each of the four kana. The panel
    // stays first although its canvas has sorting order 500.
    ASSERT_EQ(quads.size(), 1u + 1u + 4u);
    EXPECT_EQ(quads[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(quads[1].texture, &black);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.25f);
    EXPECT_EQ(quads[1].corners[2], Vector2(640, 1136));
    EXPECT_EQ(quads[5].color, (Color{1, 1, 0, 1}));

    alpha = 1;
    h.Step(1);
    EXPECT_FLOAT_EQ(ScreenPasses::Collect(h.GetRuntime())[1].color.a, 1);
    // The drawer still runs but issues no calls, so only the panel's quad is left.
    draw = false;
    h.Step(1);
    EXPECT_EQ(ScreenPasses::Collect(h.GetRuntime()).size(), 1u);
}

}  // namespace
