/*
 * Opens and closes panels, by class name through UIManager or directly, and checks what the
 * caller's callbacks, the step observers and the content on screen show at each point. A
 * PopupParam carries the callbacks of one opening, and the panel keeps it until it has closed.
 * Fades run on harness time, and IsTransition is shared by the panels, so a tap counts only once
 * the fade has been stepped past. Other cases cover the background placed below the topmost panel
 * and the images and texts that follow their button's state.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/App/Manager/SoundManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/Core/UI/ButtonChildImage.h"
#include "game/Core/UI/ButtonChildText.h"
#include "game/Core/UI/PopupBg.h"
#include "game/Core/UI/PopupParam.h"
#include "game/Core/UI/UIBase.h"
#include "tests/game/Support/DesignerFields.h"
#include "tests/game/Support/Tap.h"

using namespace Tessera::Core::UI;
using Engine::SceneObject;
using Type = UIBase::OpenCloseType;
using ::testing::ElementsAre;

namespace {

class UIBaseTest : public ::testing::Test {
protected:
    // The harness member is set up before the constructor body, so the objects below have an
    // engine to live in. Panels are opened through UIManager::Instance(), so the manager is
    // created before them.
    UIBaseTest() {
        SceneObject::Create("UIManager")->AddComponent<Tessera::App::Manager::UIManager>();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::InputHandler>();
    }

    // A panel named after its class, with an inactive "Root" holding an alpha group and a decide button.
    UIBase* MakePanel(const std::string& name = "UIBase") {
        SceneObject* panelObj = SceneObject::Create(name, canvas);
        panelObj->AddComponent<Engine::RectTransform>();
        SceneObject* root = SceneObject::Create("Root", panelObj);
        // Root starts inactive, so a new panel counts as closed, and UIBase is added last, when
        // the content, its alpha group and the button it works with already exist.
        root->SetActive(false);
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::CanvasGroup>();
        SceneObject* decide = SceneObject::Create("ButtonDecide", root);
        decide->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
        decide->AddComponent<Engine::Image>();
        decideButton = decide->AddComponent<Engine::Button>();
        return panelObj->AddComponent<UIBase>();
    }
    void Tap(Engine::Button* b) { GameTest::Tap(harness, b); }

    Engine::Testing::Harness harness;
    SceneObject* canvas;
    Engine::Button* decideButton = nullptr;
};

TEST_F(UIBaseTest, OpensByClassNameFadesInAndReportsEachStep) {
    UIBase* panel = MakePanel();
    std::vector<Type> steps;
    // Subscribed before Show, because PreOpen and PostOpen are reported during that call.
    panel->OnOpenCloseObservable().Subscribe([&](Type t) { steps.push_back(t); });
    int opened = 0, closed = 0;
    auto param = Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
    // The callbacks can be set after Show here, since the open callback waits for the end of the
    // fade.
    param->SetOpen([&] { ++opened; })->SetClose([&] { ++closed; });
    EXPECT_THAT(steps, ElementsAre(Type::PreOpen, Type::PostOpen)) << "PostOpen comes when the fade starts";
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->Content()->ActiveSelf());
    EXPECT_TRUE(UIBase::IsTransition());
    harness.StepSeconds(0.35);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(UIBase::IsTransition());
    panel->Close();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(panel->Content()->ActiveSelf()) << "the content hides when the fade-out ends";
    harness.StepSeconds(0.35);
    EXPECT_FALSE(panel->Content()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The panel lets go of its parameters once the close has run, so the next opening starts
    // without the old callbacks.
    EXPECT_EQ(panel->CurrentParam(), nullptr);
    EXPECT_THAT(steps, ElementsAre(Type::PreOpen, Type::PostOpen, Type::PreClose, Type::PostClose));
}

TEST_F(UIBaseTest, DecideIsIgnoredDuringAFadeAndClosesTheCallerAfterIt) {
    UIBase* panel = MakePanel();
    std::vector<Type> steps;
    panel->OnOpenCloseObservable().Subscribe([&](Type t) { steps.push_back(t); });
    int decided = 0;
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase")->SetDecide([&] { ++decided; });
    // The tap lands while the transition flag is on, so the button does nothing: no callback and
    // no Decide step.
    Tap(decideButton);  // still fading in
    EXPECT_EQ(decided, 0);
    harness.StepSeconds(0.4);
    Tap(decideButton);
    EXPECT_EQ(decided, 1);
    // One list covers both taps: a single Decide shows that the first was not kept for later.
    // PostClose is there without a further wait after the tap.
    EXPECT_THAT(steps, ElementsAre(Type::PreOpen, Type::PostOpen, Type::Decide, Type::PreClose, Type::PostClose));
}

TEST_F(UIBaseTest, OpeningTwiceRestartsTheFadeAndRunsTheOpenCallbackOnce) {
    UIBase* panel = MakePanel();
    int opened = 0;
    auto param = Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
    param->SetOpen([&] { ++opened; });
    // Partway through the fade. Showing the same parameters again puts alpha back to 0, and the
    // first fade is given up rather than left to finish, so the callback runs once and not twice.
    harness.StepSeconds(0.15);
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase", param);
    auto* group = panel->Content()->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(opened, 0) << "the open callback waits for the fade that finishes";
    harness.StepSeconds(0.5);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UIBaseTest, TheDimmingBackgroundSitsJustBelowTheTopmostOpenPanel) {
    SceneObject* bgObj = SceneObject::Create("PopupBg", canvas);
    SceneObject* bgRoot = SceneObject::Create("Root", bgObj);
    bgRoot->SetActive(false);
    bgRoot->AddComponent<Engine::Image>()->SetAlpha(0.6f);
    bgObj->AddComponent<PopupBg>();
    UIBase* low = MakePanel("UIBase");
    // Made later, so it is the later sibling and lies on top. It is opened first, which shows that
    // the order of siblings decides and not the order of opening.
    UIBase* high = MakePanel("UIBase");
    harness.Step();
    EXPECT_FALSE(bgRoot->ActiveSelf());
    high->Open();
    low->Open();
    harness.Step();
    EXPECT_TRUE(bgRoot->ActiveSelf());
    // The children go from background, low, high to low, background, high: the background ends at
    // index 1, one less than high at 2.
    EXPECT_EQ(bgObj->SiblingIndex(), high->SiblingIndex() - 1);
    EXPECT_FLOAT_EQ(bgRoot->GetComponent<Engine::Image>()->Alpha(), 0.6f);
    high->Close();
    low->Close();
    harness.Step();
    EXPECT_FALSE(bgRoot->ActiveSelf());
}

TEST_F(UIBaseTest, AButtonsChildImageFadesWhileTheButtonIsDisabled) {
    SceneObject* b = SceneObject::Create("Button", canvas);
    auto* button = b->AddComponent<Engine::Button>();
    SceneObject* icon = SceneObject::Create("Icon", b);
    auto* image = icon->AddComponent<Engine::Image>();
    icon->AddComponent<ButtonChildImage>();
    harness.Step();
    button->SetInteractable(false);
    harness.Step();
    EXPECT_FLOAT_EQ(image->Alpha(), button->DisabledColor().a);
    button->SetInteractable(true);
    harness.Step();
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
}

}  // namespace

namespace {

TEST_F(UIBaseTest, APanelDestroyedWhileFadingDoesNotLeaveThePanelsBlocked) {
    UIBase* doomed = MakePanel();
    doomed->Open();
    EXPECT_TRUE(UIBase::IsTransition());
    // Destroyed in the middle of the fade, so that fade never reaches its normal end. The panel
    // still has to give up its hold on the shared flag, or buttons on other panels would stay
    // blocked.
    Engine::DestroyNow(doomed->Object());
    harness.StepSeconds(0.5);
    EXPECT_FALSE(UIBase::IsTransition());
}

TEST_F(UIBaseTest, OneOfTwoOverlappingFadesEndingKeepsTheFlagOn) {
    UIBase* slow = MakePanel();
    UIBase* quick = MakePanel();
    slow->SetAnimSec(1.0f);
    quick->SetAnimSec(0.2f);
    slow->Open();
    quick->Open();
    // At 0.4 the 0.2 second fade is over and the 1 second one is not; a flag cleared by the first
    // fade to end would be false here. After 0.7 more, 1.1 in total, both are over.
    harness.StepSeconds(0.4);
    EXPECT_TRUE(UIBase::IsTransition()) << "the slow panel is still fading";
    harness.StepSeconds(0.7);
    EXPECT_FALSE(UIBase::IsTransition());
}

}  // namespace

namespace {

// Panels that want no background, or a nearly clear one.
class PlainPanel : public UIBase {
public:
    // The background passes over such a panel and goes to the next open one below that wants it,
    // or hides if there is none.
    bool IsEnableBg() const override { return false; }
};
class ClearBgPanel : public UIBase {
public:
    // The panel still gets the background beneath it, but with the image's alpha at 1/255 instead
    // of the designed value.
    bool IsBgMask() const override { return false; }
};

class PanelButtons : public UIBaseTest {
protected:
    // A panel with the three standard buttons side by side in its content.
    UIBase* MakeFullPanel() {
        SceneObject* panelObj = SceneObject::Create("UIBase", canvas);
        panelObj->AddComponent<Engine::RectTransform>();
        SceneObject* root = SceneObject::Create("Root", panelObj);
        root->SetActive(false);
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::CanvasGroup>();
        // Each button adds 160 first, so the centres lie at -80, 80 and 240. At 100 wide they
        // leave gaps of 60, and a tap on the middle of one cannot reach its neighbour.
        float x = -240;
        for (const char* name : {"ButtonClose", "ButtonDecide", "ButtonCancel"}) {
            SceneObject* b = SceneObject::Create(name, root);
            auto* rect = b->AddComponent<Engine::RectTransform>();
            rect->SetSizeDelta({100, 100});
            rect->SetAnchoredPosition({x += 160, 0});
            b->AddComponent<Engine::Image>();
            buttons[name] = b->AddComponent<Engine::Button>();
        }
        return panelObj->AddComponent<UIBase>();
    }
    // Refilled by MakeFullPanel under the same three names. The pointers die with their panel, so
    // build a new panel before using the map again.
    std::map<std::string, Engine::Button*> buttons;
};

TEST_F(PanelButtons, EachStandardButtonRunsItsOwnActionAndCallback) {
    struct Case {
        const char* button;
        std::vector<Type> steps;
        const char* callback;
    };
    for (const Case& c : {Case{"ButtonClose", {Type::PreClose, Type::PostClose}, "close"},
                          Case{"ButtonDecide", {Type::Decide, Type::PreClose, Type::PostClose}, "decide close"},
                          Case{"ButtonCancel", {Type::Cancel, Type::PreClose, Type::PostClose}, "cancel close"}}) {
        SCOPED_TRACE(c.button);
        UIBase* panel = MakeFullPanel();
        std::string ran;
        auto param = Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
        EXPECT_EQ(param->Panel(), panel) << "the opening knows the panel that took it";
        // Each callback appends its word, so ran records the order as well: for ButtonDecide it
        // becomes "decide close". The close callback follows once the fade-out ends.
        param->SetDecide([&] { ran += "decide "; })->SetCancel([&] { ran += "cancel "; })->SetClose([&] { ran += "close"; });
        harness.StepSeconds(0.4);
        std::vector<Type> steps;
        // Subscribed after the opening, so the list holds just the steps the button causes.
        panel->OnOpenCloseObservable().Subscribe([&](Type t) { steps.push_back(t); });
        Tap(buttons[c.button]);
        harness.StepSeconds(0.4);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(ran, c.callback);
        EXPECT_FALSE(panel->Content()->ActiveSelf());
        // The next pass opens by the same name, so this panel must be gone by then or it could
        // answer too.
        Engine::DestroyNow(panel->Object());
    }
}

TEST_F(PanelButtons, DecideAndCancelPlayTheirSoundsAndClosePlaysNone) {
    using Tessera::App::Manager::SoundManager;
    SceneObject* o = SceneObject::Create("SoundManager");
    o->SetActive(false);
    auto* sound = o->AddComponent<SoundManager>();
    // Ids are positions in this list, so the decide sound must come first and the cancel sound
    // second. The pool is set while the object is inactive, before the players are built.
    GameTest::SetField(sound, "_PoolSe", nlohmann::json::parse(R"([{"Clip": "Sounds/Decide"}, {"Clip": "Sounds/Cancel"}])"));
    o->SetActive(true);
    struct Case {
        const char* button;
        bool decide, cancel;
    };
    for (const Case& c : {Case{"ButtonClose", false, false}, Case{"ButtonDecide", true, false},
                          Case{"ButtonCancel", false, true}}) {
        SCOPED_TRACE(c.button);
        UIBase* panel = MakeFullPanel();
        Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
        harness.StepSeconds(0.4);
        Tap(buttons[c.button]);
        EXPECT_EQ(sound->IsPlayingSe(SoundManager::Se::Decide, 0), c.decide);
        EXPECT_EQ(sound->IsPlayingSe(SoundManager::Se::Cancel, 0), c.cancel);
        // Lets the fade and the sound run out, so the next case does not hear this one's sound.
        harness.StepSeconds(0.5);
        Engine::DestroyNow(panel->Object());
    }
}

TEST_F(UIBaseTest, OnlyAnActivePanelOpensByName) {
    UIBase* panel = MakePanel();
    panel->Object()->SetActive(false);
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
    EXPECT_FALSE(panel->IsShow()) << "a panel hidden with its object does not answer";
    panel->Object()->SetActive(true);
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(UIBaseTest, APanelWithoutAnAlphaGroupOpensAndClosesAtOnce) {
    SceneObject* panelObj = SceneObject::Create("UIBase", canvas);
    SceneObject::Create("Root", panelObj)->SetActive(false);
    UIBase* panel = panelObj->AddComponent<UIBase>();
    int opened = 0, closed = 0;
    auto param = std::make_shared<PopupParam>();
    // Set before Show, unlike in the tests with a fade: without an alpha group the open callback
    // runs inside Show, so setting it on the returned parameters would be too late.
    param->SetOpen([&] { ++opened; })->SetClose([&] { ++closed; });
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase", param);
    EXPECT_EQ(opened, 1) << "nothing to fade: the open callback runs at once";
    EXPECT_TRUE(panel->Content()->ActiveSelf());
    EXPECT_FALSE(UIBase::IsTransition());
    panel->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->Content()->ActiveSelf());
    EXPECT_FALSE(UIBase::IsTransition());
}

TEST_F(UIBaseTest, TheCloseFadeDimsTheContentAndBlocksEveryPanelsButtons) {
    UIBase* panel = MakePanel();
    panel->Open();
    harness.StepSeconds(0.4);
    auto* group = panel->Content()->GetComponent<Engine::CanvasGroup>();
    panel->Close();
    float last = group->Alpha();
    EXPECT_FLOAT_EQ(last, 1.0f);
    // Three steps of 0.08 reach 0.24 seconds, still inside the fade; the 0.1 added afterwards
    // brings 0.34, past its end.
    for (int i = 0; i < 3; ++i) {
        harness.StepSeconds(0.08);
        EXPECT_LT(group->Alpha(), last) << "fading out, step " << i;
        EXPECT_TRUE(UIBase::IsTransition());
        last = group->Alpha();
    }
    harness.StepSeconds(0.1);
    EXPECT_FALSE(UIBase::IsTransition());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

// A panel closed before it finished opening never reports itself opened: a caller waiting for the open
// callback (to start what the panel offers) must not start it behind a closed panel.
TEST_F(UIBaseTest, ClosingDuringTheOpenFadeFadesStraightOut) {
    UIBase* panel = MakePanel();
    int opened = 0;
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase")->SetOpen([&] { ++opened; });
    harness.StepSeconds(0.15);
    auto* group = panel->Content()->GetComponent<Engine::CanvasGroup>();
    panel->Close();
    // The close fade starts from the alpha reached so far and not from 1, so even the first frame
    // must not be brighter than this.
    float last = group->Alpha();
    for (int i = 0; i < 10; ++i) {
        harness.Step();
        EXPECT_LE(group->Alpha(), last) << "the open fade no longer pulls it up, frame " << i;
        last = group->Alpha();
    }
    harness.StepSeconds(0.3);
    EXPECT_FALSE(panel->Content()->ActiveSelf());
    EXPECT_FALSE(UIBase::IsTransition());
    EXPECT_EQ(opened, 0);
}

// Opening again while the close fade runs: the fade that ends must not hide the new opening or release
// its parameters. Another opening closes the interrupted one (its close callback runs once, at once); the
// same opening again is still open and closes only when it is closed.
TEST_F(UIBaseTest, ReopeningDuringTheCloseFadeKeepsThePanelOpen) {
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same ? "the same opening again" : "another opening");
        UIBase* panel = MakePanel();
        auto* ui = Tessera::App::Manager::UIManager::Instance();
        int closedFirst = 0, closedSecond = 0;
        auto first = ui->Show("UIBase");
        first->SetClose([&] { ++closedFirst; });
        harness.StepSeconds(0.4);
        panel->Close();
        // Only part of the close fade has run, so the panel still holds the first opening's
        // parameters and its close callback is still due.
        harness.StepSeconds(0.1);
        auto second = first;
        if (!same) {
            second = std::make_shared<PopupParam>();
            second->SetClose([&] { ++closedSecond; });
        }
        ui->Show("UIBase", second);
        EXPECT_EQ(closedFirst, same ? 0 : 1);
        // Longer than the rest of the old close fade. Had it kept running, its end would have
        // hidden the content and released the new parameters.
        harness.StepSeconds(0.5);
        EXPECT_TRUE(panel->IsShow());
        EXPECT_TRUE(panel->Content()->ActiveSelf());
        EXPECT_FLOAT_EQ(panel->Content()->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
        EXPECT_EQ(panel->CurrentParam(), second.get());
        // With another opening the first was closed by Show itself (1 + 0); with the same one
        // nothing has closed yet (0 + 0). The final Close then brings each opening used to exactly
        // one close.
        EXPECT_EQ(closedFirst + closedSecond, same ? 0 : 1);
        EXPECT_FALSE(UIBase::IsTransition());
        panel->Close();
        harness.StepSeconds(0.4);
        EXPECT_EQ(closedFirst, 1);
        EXPECT_EQ(closedSecond, same ? 0 : 1);
        Engine::DestroyNow(panel->Object());
    }
}

TEST_F(UIBaseTest, TheBackgroundFollowsTheTopmostPanelThatWantsOne) {
    struct Case {
        const char* name;
        bool lowMask, highMask, highWantsBg;
        float alpha;
    };
    // In the last case the top panel is passed over and the background goes to low, whose mask is
    // off, hence 1/255 and not 0.6; highMask plays no part there.
    for (const Case& c : {Case{"the top panel dims", false, true, true, 0.6f},
                          Case{"the top panel wants it nearly clear", true, false, true, 1.0f / 255.0f},
                          Case{"the top panel wants none", false, true, false, 1.0f / 255.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own parent, so sibling indexes start afresh and one DestroyNow
        // removes the background and both panels.
        SceneObject* layer = SceneObject::Create("Layer", canvas);
        SceneObject* bgObj = SceneObject::Create("PopupBg", layer);
        SceneObject* bgRoot = SceneObject::Create("Root", bgObj);
        bgRoot->SetActive(false);
        bgRoot->AddComponent<Engine::Image>()->SetAlpha(0.6f);
        bgObj->AddComponent<PopupBg>();
        auto add = [&](bool mask, bool wantsBg) -> UIBase* {
            SceneObject* o = SceneObject::Create("UIBase", layer);
            SceneObject::Create("Root", o)->SetActive(false);
            if (!wantsBg) return o->AddComponent<PlainPanel>();
            return mask ? o->AddComponent<UIBase>() : static_cast<UIBase*>(o->AddComponent<ClearBgPanel>());
        };
        UIBase* low = add(c.lowMask, true);
        UIBase* high = add(c.highMask, c.highWantsBg);
        harness.Step();
        high->Open();
        low->Open();
        harness.Step();
        EXPECT_TRUE(bgRoot->ActiveSelf());
        EXPECT_FLOAT_EQ(bgRoot->GetComponent<Engine::Image>()->Alpha(), c.alpha);
        UIBase* top = c.highWantsBg ? high : low;
        EXPECT_EQ(bgObj->SiblingIndex() + 1, top->SiblingIndex()) << "just below the topmost panel wanting it";
        // Leaves just the top panel open: one that wants a background keeps it, and a PlainPanel
        // leaves it with no panel to serve, so it hides.
        low->Close();
        harness.Step();
        EXPECT_EQ(bgRoot->ActiveSelf(), c.highWantsBg) << "a panel that wants none keeps no background";
        Engine::DestroyNow(layer);
    }
}

TEST_F(UIBaseTest, AButtonsChildImageTakesTheDesignersDisabledAlpha) {
    // A negative value means that none was designed and the button's disabled alpha is used. Zero
    // is a real choice that makes the image fully clear, so the test for a designed value is at
    // least 0, not above 0.
    for (const float designed : {-1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(designed);
        SceneObject* b = SceneObject::Create("Button", canvas);
        auto* button = b->AddComponent<Engine::Button>();
        SceneObject* icon = SceneObject::Create("Icon", b);
        auto* image = icon->AddComponent<Engine::Image>();
        GameTest::SetField(icon->AddComponent<ButtonChildImage>(), "_DisableAlpha", designed);
        harness.Step();
        button->SetInteractable(false);
        harness.Step();
        EXPECT_FLOAT_EQ(image->Alpha(), designed >= 0 ? designed : button->DisabledColor().a);
        button->SetInteractable(true);
        harness.Step();
        EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
        Engine::DestroyNow(b);
    }
}

TEST_F(UIBaseTest, AButtonsChildTextFadesAndDropsItsOutlineWhileDisabled) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "an alpha group decides" : "the button decides");
        SceneObject* b = SceneObject::Create("Button", canvas);
        auto* button = b->AddComponent<Engine::Button>();
        auto* group = b->AddComponent<Engine::CanvasGroup>();
        SceneObject* label = SceneObject::Create("Label", b);
        auto* text = label->AddComponent<Engine::Text>();
        auto* outline = label->AddComponent<Engine::Outline>();
        auto* child = label->AddComponent<ButtonChildText>();
        // With this reference set, the group's interactable flag decides instead of the button's;
        // the group itself sits on the button in both passes.
        if (byGroup) GameTest::SetRef(child, "_CanvasGroup", group);
        harness.Step();
        if (byGroup) {
            button->SetInteractable(false);  // the group's flag is the one that counts
            harness.Step();
            EXPECT_TRUE(outline->Enabled());
            button->SetInteractable(true);
            group->SetInteractable(false);
        } else {
            button->SetInteractable(false);
        }
        harness.Step();
        // The alpha comes from the button's disabled colour in both passes, even when the group
        // decides when to apply it.
        EXPECT_FLOAT_EQ(text->Alpha(), button->DisabledColor().a);
        EXPECT_FALSE(outline->Enabled());
        byGroup ? group->SetInteractable(true) : button->SetInteractable(true);
        harness.Step();
        EXPECT_FLOAT_EQ(text->Alpha(), 1.0f);
        EXPECT_TRUE(outline->Enabled());
        Engine::DestroyNow(b);
    }
}

TEST_F(UIBaseTest, AChildTextWithOnlyAnAlphaGroupStillFollowsIt) {
    SceneObject* box = SceneObject::Create("Box", canvas);
    auto* group = box->AddComponent<Engine::CanvasGroup>();
    SceneObject* label = SceneObject::Create("Label", box);
    auto* text = label->AddComponent<Engine::Text>();
    auto* outline = label->AddComponent<Engine::Outline>();
    GameTest::SetRef(label->AddComponent<ButtonChildText>(), "_CanvasGroup", group);
    harness.Step();
    // The group's flag alone has to switch the outline here, as no button stands above the label.
    group->SetInteractable(false);
    harness.Step();
    EXPECT_FALSE(outline->Enabled());
    EXPECT_FLOAT_EQ(text->Alpha(), 1.0f) << "no button, so no disabled colour to take";
    group->SetInteractable(true);
    harness.Step();
    EXPECT_TRUE(outline->Enabled());
}

}  // namespace
