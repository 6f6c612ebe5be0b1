#include <gmock/gmock.h>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/RectTransform.h"
#include "game/App/Manager/UIManager.h"
#include "game/Core/UI/ButtonChildImage.h"
#include "game/Core/UI/PopupBg.h"
#include "game/Core/UI/PopupParam.h"
#include "game/Core/UI/UIBase.h"

using namespace Tessera::Core::UI;
using Engine::SceneObject;
using Type = UIBase::OpenCloseType;
using ::testing::ElementsAre;

namespace {

class UIBaseTest : public ::testing::Test {
protected:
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
        root->SetActive(false);
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::CanvasGroup>();
        SceneObject* decide = SceneObject::Create("ButtonDecide", root);
        decide->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
        decide->AddComponent<Engine::Image>();
        decideButton = decide->AddComponent<Engine::Button>();
        return panelObj->AddComponent<UIBase>();
    }
    void Tap(Engine::Button* b) {
        const Engine::Vector2 c = b->Object()->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        harness.PressAt(harness.Frame() + 1, c);
        harness.ReleaseAt(harness.Frame() + 2, c);
        harness.Step(2);
    }

    Engine::Testing::Harness harness;
    SceneObject* canvas;
    Engine::Button* decideButton = nullptr;
};

TEST_F(UIBaseTest, OpensByClassNameFadesInAndReportsEachStep) {
    UIBase* panel = MakePanel();
    std::vector<Type> steps;
    panel->OnOpenCloseObservable().Subscribe([&](Type t) { steps.push_back(t); });
    int opened = 0, closed = 0;
    auto param = Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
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
    EXPECT_EQ(panel->CurrentParam(), nullptr);
    EXPECT_THAT(steps, ElementsAre(Type::PreOpen, Type::PostOpen, Type::PreClose, Type::PostClose));
}

TEST_F(UIBaseTest, DecideIsIgnoredDuringAFadeAndClosesTheCallerAfterIt) {
    UIBase* panel = MakePanel();
    std::vector<Type> steps;
    panel->OnOpenCloseObservable().Subscribe([&](Type t) { steps.push_back(t); });
    int decided = 0;
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase")->SetDecide([&] { ++decided; });
    Tap(decideButton);  // still fading in
    EXPECT_EQ(decided, 0);
    harness.StepSeconds(0.4);
    Tap(decideButton);
    EXPECT_EQ(decided, 1);
    EXPECT_THAT(steps, ElementsAre(Type::PreOpen, Type::PostOpen, Type::Decide, Type::PreClose, Type::PostClose));
}

TEST_F(UIBaseTest, OpeningTwiceRestartsTheFadeAndRunsTheOpenCallbackOnce) {
    UIBase* panel = MakePanel();
    int opened = 0;
    auto param = Tessera::App::Manager::UIManager::Instance()->Show("UIBase");
    param->SetOpen([&] { ++opened; });
    harness.StepSeconds(0.15);
    Tessera::App::Manager::UIManager::Instance()->Show("UIBase", param);
    auto* group = panel->Content()->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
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
    UIBase* high = MakePanel("UIBase");
    harness.Step();
    EXPECT_FALSE(bgRoot->ActiveSelf());
    high->Open();
    low->Open();
    harness.Step();
    EXPECT_TRUE(bgRoot->ActiveSelf());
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
    harness.StepSeconds(0.4);
    EXPECT_TRUE(UIBase::IsTransition()) << "the slow panel is still fading";
    harness.StepSeconds(0.7);
    EXPECT_FALSE(UIBase::IsTransition());
}

}  // namespace
