// Pointer routing through the event system: which button a tap reaches, drags that stop being clicks,
// and the pointer streams of a button.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"

using namespace Engine;

namespace {

// Sends scripted pointer presses, moves and releases through the event system and checks which
// buttons respond and in which frames. MakeButton records clicks by button name, and the tests
// compare that list after stepping the harness. Gestures are either a whole Tap or single events
// scheduled for frames after the current one, which take effect only once those frames are
// stepped. Centre is the middle of a 640 by 1136 screen, where buttons made without a position
// sit.
constexpr Vector2 Centre{320, 568};

class UIButtonInputTest : public UiTest::UiFixture {
protected:
    // Builds a 200 by 100 image, finds it again by name and puts the button on it, so names should
    // be unique under one parent. The subscription is tied to the button through AddTo.
    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position = {0, 0}) {
        MakeImage(name, parent, position, {200, 100});
        auto* button = parent->Find(name)->AddComponent<Button>();
        button->OnClickAsObservable().Subscribe([this, name] { clicks.push_back(name); }).AddTo(button);
        return button;
    }
    std::vector<std::string> clicks;
};

struct RoutingCase {
    const char* name;
    // Gets the canvas, the button behind and the one in front (later sibling), on the same spot.
    std::function<void(SceneObject* canvas, Button* back, Button* front)> arrange;
    // Names in click order; an empty list means that the tap was swallowed or never routed.
    std::vector<std::string> expected;
};

// Separates two ways for the front button to miss a tap. If it is merely not interactable it still
// covers the one behind, and nobody is clicked. If it is inactive or no longer takes rays, the tap
// goes through to the back button.
TEST_F(UIButtonInputTest, ATapReachesOnlyTheTopmostButtonThatTakesIt) {
    const std::vector<RoutingCase> cases = {
        {"front button on top", [](SceneObject*, Button*, Button*) {}, {"Front"}},
        {"front moved behind by sibling index", [](SceneObject*, Button*, Button* f) { f->Object()->SetAsFirstSibling(); }, {"Back"}},
        {"plain panel above both swallows the tap",
         [this](SceneObject* c, Button*, Button*) { MakeImage("Panel", c, {0, 0}, {640, 1136}); }, {}},
        {"front group lets rays through",
         [](SceneObject*, Button*, Button* f) { f->Object()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, {"Back"}},
        {"front group not interactable still covers the back",
         [](SceneObject*, Button*, Button* f) { f->Object()->AddComponent<CanvasGroup>()->SetInteractable(false); }, {}},
        {"group above the canvas content not interactable",
         [](SceneObject* c, Button*, Button*) { c->AddComponent<CanvasGroup>()->SetInteractable(false); }, {}},
        {"child group ignoring a non-interactable parent",
         [](SceneObject* c, Button*, Button* f) {
             // The group on the canvas alone would block both buttons; the front one opts out
             // through its own group and is clicked.
             c->AddComponent<CanvasGroup>()->SetInteractable(false);
             f->Object()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {"Front"}},
        {"front button switched off", [](SceneObject*, Button*, Button* f) { f->SetInteractable(false); }, {}},
        {"front object inactive", [](SceneObject*, Button*, Button* f) { f->Object()->SetActive(false); }, {"Back"}},
        {"front image not a raycast target",
         [](SceneObject*, Button*, Button* f) { f->GetComponent<Image>()->SetRaycastTarget(false); }, {"Back"}},
        {"input handler disabled", [](SceneObject* c, Button*, Button*) { c->GetComponent<InputHandler>()->SetEnabled(false); }, {}},
        {"canvas disabled", [](SceneObject* c, Button*, Button*) { c->GetComponent<Canvas>()->SetEnabled(false); }, {}},
        {"event system switched off",
         [this](SceneObject*, Button*, Button*) { h.GetRuntime().Service<EventSystem>().SetEnabled(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // The event system outlives each canvas, so a case that switches it off would otherwise
        // silence the cases after it.
        h.GetRuntime().Service<EventSystem>().SetEnabled(true);
        SceneObject* canvas = MakeCanvas();
        Button* back = MakeButton("Back", canvas);
        // Made second, so it is the later sibling and lies in front.
        Button* front = MakeButton("Front", canvas);
        c.arrange(canvas, back, front);
        Tap(Centre);
        EXPECT_EQ(clicks, c.expected);
        // Removed at once, or the buttons of this case would still lie under the next tap.
        DestroyNow(canvas);
    }
}

TEST_F(UIButtonInputTest, AHigherSortingOrderCanvasIsHitFirstWhateverItsCreationOrder) {
    // The higher order is created first, so going by creation order alone could not be mistaken
    // for sorting.
    SceneObject* top = MakeCanvas("Top", 5);
    SceneObject* bottom = MakeCanvas("Bottom", 0);
    MakeButton("OnTop", top);
    MakeButton("Below", bottom);
    Tap(Centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"OnTop"});

    top->GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(Centre);
    // The list is not cleared between the taps, so it shows both clicks in order.
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnTop", "Below"}));
}

TEST_F(UIButtonInputTest, TapsOutsideAButtonOrReleasedElsewhereDoNotClick) {
    SceneObject* canvas = MakeCanvas();
    MakeButton("A", canvas);
    // The button reaches 100 to each side of its centre.
    Tap(Centre + Vector2(101, 0));  // just past the right edge of a 200-wide button
    EXPECT_TRUE(clicks.empty());

    const long f = h.Frame();
    // Events are set relative to the current frame because the earlier tap has already used some.
    // The release comes 200 above the centre, while the button ends at 50.
    h.PressAt(f + 1, Centre);
    h.MoveAt(f + 2, Centre + Vector2(0, 200));
    h.ReleaseAt(f + 3, Centre + Vector2(0, 200));
    h.Step(4);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIButtonInputTest, MovingBeyondTheDragThresholdCancelsTheClick) {
    SceneObject* canvas = MakeCanvas();
    Button* button = MakeButton("A", canvas);
    int downs = 0, ups = 0;
    button->OnPointerDownAsObservable().Subscribe([&] { ++downs; });
    button->OnPointerUpAsObservable().Subscribe([&] { ++ups; });
    // The distances below are chosen around this value: 9 stays under it and 30 goes over.
    ASSERT_EQ(h.GetRuntime().Service<EventSystem>().DragThreshold(), 10);

    struct Move {
        float pixels;
        bool clicks;
    };
    // The still press comes last to show that a cancelled click does not carry over to the next
    // press.
    for (const Move m : {Move{9, true}, Move{30, false}, Move{0, true}}) {
        SCOPED_TRACE(m.pixels);
        clicks.clear();
        const long f = h.Frame();
        // Out and back: the press ends where it began, yet it travelled.
        h.PressAt(f + 1, Centre);
        h.MoveAt(f + 2, Centre + Vector2(m.pixels, 0));
        h.MoveAt(f + 3, Centre);
        h.ReleaseAt(f + 4, Centre);
        h.Step(5);
        EXPECT_EQ(clicks.size(), m.clicks ? 1u : 0u);
    }
    // The cancelled press is counted too: a drag takes away the click but not the down and up
    // events.
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
}

TEST_F(UIButtonInputTest, StreamsFireInThePressAndReleaseFramesAndColoursFollowTheState) {
    SceneObject* canvas = MakeCanvas();
    Button* button = MakeButton("A", canvas);
    button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    button->SetDisabledColor({1, 1, 1, 0.25f});
    std::vector<std::string> events;
    button->OnPointerDownAsObservable().Subscribe([&] { events.push_back("down@" + std::to_string(h.Frame())); });
    button->OnPointerUpAsObservable().Subscribe([&] { events.push_back("up@" + std::to_string(h.Frame())); });
    button->OnClickAsObservable().Subscribe([&] { events.push_back("click@" + std::to_string(h.Frame())); });
    Image* image = button->GetComponent<Image>();

    const long f = h.Frame();
    h.PressAt(f + 1, Centre);
    h.ReleaseAt(f + 3, Centre);
    // Reaches the press frame only, so the button is still held when the tint is read.
    h.Step(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    h.Step(2);
    // Up comes before click, and both fall in the release frame.
    EXPECT_EQ(events, (std::vector<std::string>{"down@" + std::to_string(f + 1), "up@" + std::to_string(f + 3),
                                                "click@" + std::to_string(f + 3)}));
    EXPECT_EQ(image->Tint(), button->NormalColor());

    // The button's own switch is untouched; the group above it is enough to make it not
    // interactable and give it the disabled colour.
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    h.Step(1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->Tint(), (Color{1, 1, 1, 0.25f}));
    events.clear();
    // A disabled button gets no down or up event either, not just no click.
    Tap(Centre);
    EXPECT_TRUE(events.empty());
}

TEST_F(UIButtonInputTest, SelectionFollowsTheLastPress) {
    SceneObject* canvas = MakeCanvas();
    Button* a = MakeButton("A", canvas, {0, 200});
    MakeButton("B", canvas, {0, -200});
    auto& events = h.GetRuntime().Service<EventSystem>();
    Tap(Centre + Vector2(0, 200));
    EXPECT_EQ(events.CurrentSelected(), a->Object());
    // Selection outlasts the release, while the pressed object is cleared by it.
    EXPECT_EQ(events.PressedObject(), nullptr);
    // No release is scheduled, so B is still held when it is checked.
    h.PressAt(h.Frame() + 1, Centre + Vector2(0, -200));
    h.Step(1);
    EXPECT_EQ(events.PressedObject(), canvas->Find("B"));
    EXPECT_TRUE(events.IsPointerOverUi());
}

}  // namespace
