// Pixel rectangles from anchors, pivots and sizes under a scaled canvas, at the reference screen and others.
#include <vector>

#include "UiFixture.h"
#include "engine/Core/Transform.h"
#include "engine/Render/ScreenPasses.h"

using namespace Engine;

namespace {

// Compares the pixel rectangles that RectTransform computes with values worked out by hand. The
// tests build elements under a scaled canvas, set anchors, pivot, size or the underlying
// transform, and read ScreenRect straight away, with no frame stepped and nothing collected in
// between. Coordinates start at the bottom left of the screen with y pointing up. The comparison
// allows a thousandth of a pixel per component, since the scale factors are not exact in floating
// point.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UIRectTransformTest : public UiTest::UiFixture {};

// Position and sizeDelta are in canvas units and expected is in screen pixels. A match of 0 scales
// by the width ratio and 1 by the height ratio.
struct PlacementCase {
    const char* name;
    int screenWidth, screenHeight;
    float match;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
};

TEST_F(UIRectTransformTest, AnchorsPivotAndSizeGiveScreenPixelsUnderTheScaler) {
    const Vector2 c{0.5f, 0.5f};
    // The two factors are close, 1.6875 and about 1.6901, yet a 200 unit width differs by about
    // half a pixel between them, far more than the tolerance.
    const float k = 1080.0f / 640.0f;     // width fit at 1080 x 1920
    const float kh = 1920.0f / 1136.0f;   // height fit
    // Where the anchors span the parent, sizeDelta is added to the spanned size: 640 - 40 = 600,
    // centred, leaves 20 on each side. Where they meet in a point, it is the size itself: the
    // top-right element has its pivot at (630, 1126) and reaches back to (530, 1076). In the last
    // case both ratios are 2, so the blend does not matter.
    const std::vector<PlacementCase> cases = {
        {"centred", 640, 1136, 0, c, c, c, {0, 0}, {200, 100}, {220, 518, 200, 100}},
        {"bottom-left corner", 640, 1136, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", 640, 1136, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {530, 1076, 100, 50}},
        {"stretched with insets", 640, 1136, 0, {0, 0}, {1, 1}, c, {0, 0}, {-40, -40}, {20, 20, 600, 1096}},
        {"header across the top", 640, 1136, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 1036, 640, 100}},
        {"centred, wide phone", 1080, 1920, 0, c, c, c, {0, 0}, {200, 100}, {540 - 100 * k, 960 - 50 * k, 200 * k, 100 * k}},
        {"top-right, wide phone", 1080, 1920, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1080 - 110 * k, 1920 - 60 * k, 100 * k, 50 * k}},
        {"stretched, wide phone", 1080, 1920, 0, {0, 0}, {1, 1}, c, {0, 0}, {-40, -40},
         {20 * k, 20 * k, 1080 - 40 * k, 1920 - 40 * k}},
        {"centred, height fit", 1080, 1920, 1, c, c, c, {0, 0}, {200, 100}, {540 - 100 * kh, 960 - 50 * kh, 200 * kh, 100 * kh}},
        {"bottom-left offset, double size", 1280, 2272, 0.5f, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40, 200, 100}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Screen::SetSize(t.screenWidth, t.screenHeight);
        SceneObject* canvas = MakeCanvas();
        canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(t.match);
        auto* rt = MakeElement("E", canvas, t.position, t.sizeDelta)->GetComponent<RectTransform>();
        // The position and size were already set against centre anchors. Changing the anchors and
        // pivot keeps those numbers and moves the rectangle instead.
        rt->SetAnchors(t.anchorMin, t.anchorMax);
        rt->SetPivot(t.pivot);
        ExpectRect(rt->ScreenRect(), t.expected);
        EXPECT_TRUE(rt->ContainsScreenPoint(t.expected.Center()));
        EXPECT_FALSE(rt->ContainsScreenPoint(t.expected.Max() + Vector2(1, 1)));
        // Each case builds its own canvas, so the old one goes before the screen size changes
        // again.
        DestroyNow(canvas);
    }
}

TEST_F(UIRectTransformTest, ChildrenComposeTheirParentsPlacementScaleAndTurn) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* parent = MakeElement("Parent", canvas, {100, 0}, {200, 200});
    auto* child = MakeElement("Child", parent, {0, 0}, {50, 50})->GetComponent<RectTransform>();
    child->SetAnchors({0, 0}, {0, 0});
    child->SetPivot({0, 0});
    // The parent spans (320, 468) to (520, 668) and the child sits in its lower left corner.
    ExpectRect(child->ScreenRect(), {320, 468, 50, 50});

    parent->GetTransform().SetLocalScale({2, 2, 1});
    // The parent grows about its centre (420, 568), which moves that corner to (220, 368) and
    // doubles the child's size.
    ExpectRect(child->ScreenRect(), {220, 368, 100, 100});

    parent->GetTransform().SetLocalScale({1, 1, 1});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about the parent's centre (420, 568) takes its bottom-left corner to the bottom-right.
    ExpectRect(child->ScreenRect(), {470, 468, 50, 50});
    // The child's pivot is now at (520, 468), so the point is offset by (-25, 25) on screen.
    // Undoing the quarter turn gives (25, 25).
    const Vector2 local = child->ScreenToLocal({495, 493});
    EXPECT_NEAR(local.x, 25, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
}

TEST_F(UIRectTransformTest, SizeWithCurrentAnchorsAndAnchoredPositionFollowTheTransform) {
    SceneObject* canvas = MakeCanvas();
    auto* rt = MakeElement("Bar", canvas, {0, 0}, {0, 40})->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt->Size().x, 300, 1e-3f);
    // The anchors span the canvas's 640 units, so a width of 300 is stored as 300 - 640.
    EXPECT_NEAR(rt->SizeDelta().x, -340, 1e-3f);

    rt->GetTransform().SetLocalPosition({15, -5, 0});
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(15, -5));
    // The centre moves to (335, 563), and half of 300 x 40 is taken off to reach the corner.
    ExpectRect(rt->ScreenRect(), {185, 543, 300, 40});
}

}  // namespace
