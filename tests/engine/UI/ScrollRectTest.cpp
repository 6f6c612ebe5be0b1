// A horizontal scroll view dragged like a finger: the content follows, glides on after the release,
// slows to a stop and springs back inside its bounds.
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectClip.h"
#include "engine/UI/ScrollRect.h"

using namespace Engine;

namespace {

// Drags a 1200 unit wide strip inside a 400 unit viewport with scheduled pointer input and watches
// its anchored position and the view's velocity frame by frame. The strip is anchored and pivoted
// at the viewport's left edge, so X is 0 when the left ends meet and -800 when the right ends do.
// Both ends serve as the limits in the tests.
class UIScrollRectTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        SceneObject* canvas = MakeCanvas();
        // Viewport: 400 x 400 around the screen centre, x 120..520.
        Image* viewport = MakeImage("View", canvas, {0, 0}, {400, 400});
        viewport->Object()->AddComponent<RectClip>();
        view = viewport->Object()->AddComponent<ScrollRect>();
        Image* strip = MakeImage("Content", viewport->Object(), {0, 0}, {1200, 400});
        content = strip->GetRectTransform();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        view->SetContent(content);
        view->SetVertical(false);
    }
    float X() const { return content->AnchoredPosition().x; }
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIScrollRectTest, DraggingMovesTheContentWithTheFingerAndInertiaDecaysAfterwards) {
    const long f = h.Frame();
    // The finger travels 200 pixels left and 32 up. After 21 frames it has covered the whole way
    // but is still down.
    h.DragAt(f + 1, {400, 568}, {200, 600}, 20);
    h.Step(21);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_FLOAT_EQ(X(), -200);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);  // vertical scrolling is off
    EXPECT_LT(view->Velocity().x, -400);

    h.Step(1);  // release
    EXPECT_FALSE(view->IsDragging());
    std::vector<float> speeds;
    float last = X();
    // The frame limit keeps the test finite if the view never stops. The zero velocity is then
    // checked after the loop.
    for (int i = 0; i < 240 && view->Velocity().x != 0; ++i) {
        h.Step(1);
        EXPECT_LE(X(), last);
        last = X();
        speeds.push_back(std::abs(view->Velocity().x));
    }
    // Makes sure there was a glide to compare, as the next loop would pass on an empty list.
    ASSERT_GT(speeds.size(), 10u);
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1]);
    EXPECT_EQ(view->Velocity().x, 0);
    EXPECT_LT(X(), -250);
    EXPECT_GE(X(), -800);  // never beyond the right end
}

TEST_F(UIScrollRectTest, PullingPastAnEdgeStretchesLessAndSpringsBack) {
    const long f = h.Frame();
    h.DragAt(f + 1, {200, 568}, {400, 568}, 10);
    h.Step(10);
    // The finger pulls the strip away from its left limit, and the strip follows by less than the
    // finger's 200 pixels.
    EXPECT_GT(X(), 0);
    EXPECT_LT(X(), 200);
    h.StepSeconds(2);
    EXPECT_NEAR(X(), 0, 1e-2f);
    EXPECT_EQ(view->Velocity().x, 0);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-4f);

    view->SetMovementType(ScrollRect::MovementType::Clamped);
    h.DragAt(h.Frame() + 1, {200, 568}, {400, 568}, 10);
    h.Step(11);
    // Read with the finger still down, so the strip was held at the edge during the pull and did
    // not spring back to it.
    EXPECT_NEAR(X(), 0, 1e-3f);
}

TEST_F(UIScrollRectTest, NormalizedPositionSpansTheHiddenContent) {
    view->SetHorizontalNormalizedPosition(1);
    // The strip hides 1200 - 400 = 800 units, so a normalized position of p puts X at -800 * p.
    EXPECT_FLOAT_EQ(X(), -800);
    view->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(X(), -200);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.25f);
}

TEST_F(UIScrollRectTest, AButtonInsideTakesTapsButADragGoesToTheView) {
    // The centre lies 500 left of the strip's middle, which is 100 from its left end and x 220 on
    // screen.
    auto* button = MakeImage("Item", content->Object(), {-500, 0}, {100, 100})->Object()->AddComponent<Button>();
    int clicks = 0;
    button->OnClickAsObservable().Subscribe([&] { ++clicks; });
    const Vector2 at = button->GetComponent<RectTransform>()->ScreenRect().Center();
    Tap(at);
    EXPECT_EQ(clicks, 1);

    // The strip moves along with the finger, so the release still happens over the button. Only
    // the drag itself keeps it from counting as a click.
    h.DragAt(h.Frame() + 1, at, at - Vector2(60, 0), 6);
    h.Step(8);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(X(), -50);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
