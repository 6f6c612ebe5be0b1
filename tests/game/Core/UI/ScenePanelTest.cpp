// A panel loaded from a scene file answers to its own class name, as one built in code does.
#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Presenter/MessagePopup.h"
#include "game/Core/UI/PopupParam.h"

namespace {

Engine::Testing::HarnessOptions Fixtures() {
    Engine::Testing::HarnessOptions o;
    // TESSERA_TEST_FIXTURES must be a string literal, since the compiler joins it with the literal
    // beside it.
    o.contentRoot = TESSERA_TEST_FIXTURES "/content";
    return o;
}

// The panel and its children come from the scene description, so its class name has to be right
// without code setting it: Show finds a panel by that name.
TEST(ScenePanelTest, AMessagePopupFromASceneOpensByItsNameWithItsContentAndButton) {
    Engine::Testing::Harness harness(Fixtures());
    Engine::Runtime& rt = harness.GetRuntime();
    rt.Assets().BuildScene("Panels/MessagePopup", *rt.ActiveScene());
    // A frame passes before the panel is examined, so that the loaded components have started.
    harness.Step();

    Engine::SceneObject* panelObj = rt.ActiveScene()->Find("Canvas/MessagePopup");
    ASSERT_NE(panelObj, nullptr);
    auto* popup = panelObj->GetComponent<Tessera::App::Presenter::MessagePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ClassName(), "MessagePopup");
    ASSERT_NE(popup->Content(), nullptr) << "the panel found its content root by its own name";

    auto param = std::make_shared<Tessera::Core::UI::PopupParam>();
    // GetParamOne fills in the one-button layout, whose single button is the ButtonCenter checked
    // at the end.
    param->SetParam(Tessera::App::Presenter::MessagePopup::GetParamOne("hello"));
    Tessera::App::Manager::UIManager::Instance()->Show("MessagePopup", param);
    harness.Step();
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->Content()->ActiveSelf());
    EXPECT_TRUE(popup->Content()->Find("ButtonCenter")->ActiveSelf()) << "the one-button layout shows its button";
}

}  // namespace
