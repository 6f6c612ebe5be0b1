// A horizontal row: padding, spacing, alignment, inactive children and preferred widths.
#include <vector>

#include "UiFixture.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Text.h"

using namespace Engine;

namespace {

// Places three images of widths 50, 80 and 60 in a padded row and compares their screen rectangles
// after each change of the layout settings. The rectangles are read only after a
// ScreenPasses::Collect call, which brings the layout up to date. Lefts does both steps for the
// horizontal positions, while heights and widths are read directly from the items afterwards.
class UILayoutGroupTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        // Screen rectangle (120, 518) to (520, 618).
        row = MakeElement("Row", canvas, {0, 0}, {400, 100})->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom, so the children share the area from x 130 to 520
        // and y 518 to 613.
        row->SetPadding({10, 0, 5, 0});
        row->SetSpacing(20);
        for (float w : {50.0f, 80.0f, 60.0f}) items.push_back(MakeImage("Item", row->Object(), {0, 0}, {w, 30}));
    }
    std::vector<float> Lefts() {
        // The quads are discarded, as the call is made for the layout it applies.
        ScreenPasses::Collect(h.GetRuntime());
        std::vector<float> xs;
        for (Image* i : items)
            if (i->Object()->ActiveSelf()) xs.push_back(i->GetRectTransform()->ScreenRect().x);
        return xs;
    }
    SceneObject* canvas = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<Image*> items;
};

TEST_F(UILayoutGroupTest, ChildrenSitInARowByAlignmentAndSkipInactiveOnes) {
    // Each left edge is the previous one plus that item's width and the spacing: 130 + 50 + 20 =
    // 200, then 200 + 80 + 20 = 300.
    EXPECT_EQ(Lefts(), (std::vector<float>{130, 200, 300}));
    EXPECT_FLOAT_EQ(items[0]->GetRectTransform()->ScreenRect().Max().y, 613);

    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The row takes 190 + 40 = 230 of the 390 available, and half of the remaining 160 moves the
    // start from 130 to 210. Vertically, half of 95 - 30 raises the bottom edge by 32.5.
    EXPECT_EQ(Lefts(), (std::vector<float>{210, 280, 380}));
    EXPECT_FLOAT_EQ(items[0]->GetRectTransform()->ScreenRect().y, 550.5f);

    row->SetChildAlignment(TextAnchor::LowerRight);
    items[1]->Object()->SetActive(false);
    // Without the middle item the row is 50 + 20 + 60 = 130 wide and ends at 520. The inactive
    // item leaves no gap.
    EXPECT_EQ(Lefts(), (std::vector<float>{390, 460}));
    EXPECT_FLOAT_EQ(items[0]->GetRectTransform()->ScreenRect().y, 518);
}

TEST_F(UILayoutGroupTest, ControllingSizesUsesPreferredWidthsAndCanExpandToFill) {
    Text* label = MakeElement("Label", row->Object(), {0, 0}, {10, 10})->AddComponent<Text>();
    label->SetText("Play again");
    label->SetFontSize(20);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    row->SetChildForceExpandHeight(true);
    ScreenPasses::Collect(h.GetRuntime());
    const Rect labelRect = label->GetRectTransform()->ScreenRect();
    EXPECT_NEAR(labelRect.width, label->PreferredWidth(), 1e-3f);
    EXPECT_GT(labelRect.width, 50);
    // Images without a texture keep their own widths; every child fills the padded height.
    EXPECT_FLOAT_EQ(items[1]->GetRectTransform()->ScreenRect().width, 80);
    EXPECT_FLOAT_EQ(items[1]->GetRectTransform()->ScreenRect().height, 95);

    row->SetChildForceExpandWidth(true);
    ScreenPasses::Collect(h.GetRuntime());
    const Rect last = label->GetRectTransform()->ScreenRect();
    // Three images and three gaps take 250 of the 390, and the leftover is shared out so that the
    // last child ends at the row's right edge.
    EXPECT_NEAR(last.Max().x, 520, 1e-3f);
}

}  // namespace
