// The view placements as callers meet them: static operations on whichever placement the scene holds,
// one owner of the single view at a time, nothing at all without a placement.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Screen.h"
#include "engine/Testing/Harness.h"
#include "game/Ad/AdBanner.h"
#include "game/Ad/AdRectangle.h"
#include "game/Ad/AdRectanglePopup.h"

using namespace Tessera::Ad;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One log shared by all the placements, so the order of calls across different kinds can be
// checked too. It outlives each test and has to be cleared by the fixture.
std::vector<std::string> calls;

// Records what the ad service would be asked, as "kind:operation".
template <class Kind>
class Recording : public Kind {
public:
    explicit Recording(std::string name = "") : name_(std::move(name)) {}
    void ShowAd() override { calls.push_back(name_ + ":show"); }
    void HideAd() override { calls.push_back(name_ + ":hide"); }
    // The flag is kept in the entry so that the first-frame load can be told from a load made by
    // the owner of the view.
    void LoadAd(bool isSetup) override { calls.push_back(name_ + (isSetup ? ":load-setup" : ":load")); }
    void PostHideAd() override { calls.push_back(name_ + ":posthide"); }
    void ChangeInstance() override { calls.push_back(name_ + ":change"); }
    void CreateTexture() override { calls.push_back(name_ + ":texture"); }
    std::string name_;
};
// AddComponent passes no constructor arguments, so each kind fixes its own log name in a default
// constructor.
class Banner : public Recording<AdBanner> {
public:
    Banner() : Recording("banner") {}
};
class Rectangle : public Recording<AdRectangle> {
public:
    Rectangle() : Recording("rect") {}
};
class RectanglePopup : public Recording<AdRectanglePopup> {
public:
    RectanglePopup() : Recording("popup") {}
};

class AdPlacementTest : public ::testing::Test {
protected:
    AdPlacementTest() {
        calls.clear();
        // The current owner is static and survives from test to test. Without this reset, a test
        // could begin with a stale owner and miss the change entry it expects.
        AdBase::SetCurrentInstance(nullptr);
    }
    // The screen size is global as well, and one test shrinks it to 640 by 960; putting it back
    // keeps the rectangles working in later tests.
    ~AdPlacementTest() override { Engine::Screen::SetSize(Engine::Screen::ReferenceWidth, Engine::Screen::ReferenceHeight); }
    template <class T>
    T* Place(const char* name) {
        T* t = Engine::SceneObject::Create(name)->AddComponent<T>();
        harness.Step();
        return t;
    }
    Engine::Testing::Harness harness;
};

TEST_F(AdPlacementTest, FirstFrameRegistersAndLoadsHiddenWithoutTakingTheView) {
    Banner* banner = Place<Banner>("Banner");
    // The setup load is followed by the texture and by neither a show nor a change, which fits the
    // empty owner checked below.
    EXPECT_THAT(calls, ElementsAre("banner:load-setup", "banner:texture"));
    EXPECT_FALSE(banner->IsShow());
    EXPECT_EQ(AdBase::_CurrentInstance(), nullptr) << "the setup load does not claim the view";
}

TEST_F(AdPlacementTest, ShowingTwiceLoadsAndDisplaysOnceAndHidingTwiceHidesOnce) {
    Rectangle* rect = Place<Rectangle>("Rectangle");
    // Drops the load-setup and texture entries of the first frame, so that only the static calls
    // are compared.
    calls.clear();
    AdRectangle::Show();
    AdRectangle::Show();
    // The first Show takes ownership, loads and displays, in that order. The second finds the view
    // already showing and adds nothing.
    EXPECT_THAT(calls, ElementsAre("rect:change", "rect:load", "rect:show"));
    EXPECT_TRUE(rect->IsShow());
    EXPECT_EQ(AdBase::_CurrentInstance(), rect);
    calls.clear();
    AdRectangle::Hide();
    AdRectangle::Hide();
    // Hiding has two steps, and the second Hide reaches neither. The rectangle remains the owner,
    // which is why the later Show needs no change or load.
    EXPECT_THAT(calls, ElementsAre("rect:hide", "rect:posthide"));
    calls.clear();
    AdRectangle::Show();
    EXPECT_THAT(calls, ElementsAre("rect:show")) << "the owner shows its loaded view again without reloading";
}

TEST_F(AdPlacementTest, TheBannerTakesTheViewFromTheRectangle) {
    Place<Rectangle>("Rectangle");
    Banner* banner = Place<Banner>("Banner");
    AdRectangle::Show();
    calls.clear();
    AdBanner::Show();
    // The rectangle gets no hide call when it loses the view; the new owner's change is the only
    // sign of the handover in the log.
    EXPECT_THAT(calls, ElementsAre("banner:change", "banner:load", "banner:show"));
    EXPECT_EQ(AdBase::_CurrentInstance(), banner);
    const auto traced = harness.TraceOf("ad");
    // Both placements did a setup load in their first frame, yet only the two Show calls are
    // traced.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]["placement"], "rectangle");
    EXPECT_EQ(traced[1]["placement"], "banner");
    EXPECT_EQ(traced[1]["op"], "show");
}

TEST_F(AdPlacementTest, LoadClaimsTheViewAndLeavesItHidden) {
    Place<RectanglePopup>("Popup");
    calls.clear();
    AdRectanglePopup::Load();
    AdRectanglePopup::Load();
    // Load is not dropped when repeated, as Show is: each call loads and then hides. Only the
    // first has to claim the view, so change appears once.
    EXPECT_THAT(calls, ElementsAre("popup:change", "popup:load", "popup:hide", "popup:load", "popup:hide"));
}

TEST_F(AdPlacementTest, RectangleOperationsDoNothingOnA640By960Screen) {
    Place<Rectangle>("Rectangle");
    Place<RectanglePopup>("Popup");
    Place<Banner>("Banner");
    calls.clear();
    // The size changes after the placements have registered, so it is the static calls that must
    // look at the screen, not the first frame.
    Engine::Screen::SetSize(640, 960);
    AdRectangle::Load();
    AdRectangle::Show();
    AdRectanglePopup::Load();
    AdRectanglePopup::Show();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(harness.TraceOf("ad").empty());
    // The change entry also shows that the refused rectangle calls left the view unclaimed.
    AdBanner::Show();
    EXPECT_THAT(calls, ElementsAre("banner:change", "banner:load", "banner:show")) << "the banner still fits";
}

TEST_F(AdPlacementTest, WithoutAPlacementEveryOperationDoesNothing) {
    AdBanner::Show();
    AdBanner::Hide();
    AdBanner::Load();
    AdRectangle::Show();
    AdRectanglePopup::Load();
    EXPECT_THAT(calls, IsEmpty());
    // With no recording placement in the scene the log would be empty anyway, so the owner and the
    // trace carry the real proof here.
    EXPECT_EQ(AdBase::_CurrentInstance(), nullptr);
    EXPECT_TRUE(harness.TraceOf("ad").empty()) << "a call that reaches no placement is no ad call";
}

TEST_F(AdPlacementTest, ADestroyedOwnerLeavesNoOwnerAndItsKindFallsSilent) {
    Banner* banner = Place<Banner>("Banner");
    // The banner must own the view first; otherwise the empty owner after its destruction would
    // prove nothing.
    AdBanner::Show();
    Engine::Runtime::Require().DestroyNow(banner->Object());
    EXPECT_EQ(AdBase::_CurrentInstance(), nullptr);
    calls.clear();
    AdBanner::Hide();
    AdBanner::Show();
    EXPECT_THAT(calls, IsEmpty());
    // A new banner takes the view afresh, as the first owner would.
    Place<Banner>("Banner2");
    calls.clear();
    // The new banner inherits neither ownership nor the loaded view from the destroyed one, so it
    // goes through change and load again.
    AdBanner::Show();
    EXPECT_THAT(calls, ElementsAre("banner:change", "banner:load", "banner:show"));
}

}  // namespace
