#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputHandler.h"
#include "game/App/Manager/SceneManager.h"

using namespace Tessera;
using App::Manager::SceneEvent;
using App::Manager::SceneManager;
using App::Manager::SceneParam;
using ::testing::ElementsAre;

namespace {

class SceneStack : public FlowSupport::FlowTest {};

TEST_F(SceneStack, SkinOverTheStageAndBackRestoresExactlyTheChildrenThatWereActive) {
    Boot();
    SceneManager* sm = SceneManager::Instance();
    Engine::SceneObject* stage = Rt().Scenes().GetSceneByName("Stage")->Find("Stage");
    ASSERT_NE(stage, nullptr);
    // One child is inactive before the skin scene covers the stage; it must stay so afterwards.
    Engine::SceneObject* camera = stage->Find("Main Camera");
    camera->SetActive(false);
    std::vector<std::string> activeBefore;
    for (std::size_t i = 0; i < stage->ChildCount(); ++i)
        if (stage->Child(i)->ActiveSelf()) activeBefore.push_back(stage->Child(i)->Name());

    sm->Change("Skin", false);
    harness->Step();  // the skin scene loads at the end of this frame and starts fading in
    auto* skinGroup = Rt().Scenes().GetSceneByName("Skin")->Find("Skin/Canvas")->GetComponent<Engine::CanvasGroup>();
    EXPECT_LT(skinGroup->Alpha(), 0.1f);
    harness->StepSeconds(0.6);
    EXPECT_NEAR(skinGroup->Alpha(), 1.0f, 1e-4);
    EXPECT_EQ(sm->SceneList(), (std::vector<std::string>{"Stage", "Skin"}));
    for (std::size_t i = 0; i < stage->ChildCount(); ++i) EXPECT_FALSE(stage->Child(i)->ActiveSelf()) << stage->Child(i)->Name();

    sm->Back();
    harness->StepSeconds(0.7);
    EXPECT_EQ(sm->SceneList(), std::vector<std::string>{"Stage"});
    EXPECT_EQ(Rt().Scenes().GetSceneByName("Skin"), nullptr) << "the covering scene is unloaded";
    std::vector<std::string> activeAfter;
    for (std::size_t i = 0; i < stage->ChildCount(); ++i)
        if (stage->Child(i)->ActiveSelf()) activeAfter.push_back(stage->Child(i)->Name());
    EXPECT_EQ(activeAfter, activeBefore);
    EXPECT_FALSE(camera->ActiveSelf());
    auto* input = stage->GetComponentInChildren<Engine::InputHandler>(true);
    EXPECT_TRUE(input->Enabled()) << "Hidden gives the uncovered scene its input back";
}

TEST_F(SceneStack, ChangeToTheSceneOnTopDoesNothingAndBackWithOneSceneDoesNothing) {
    Boot();
    SceneManager* sm = SceneManager::Instance();
    std::vector<SceneEvent> seen;
    sm->OnChangeScene().Subscribe([&](const SceneParam& p) { seen.push_back(p.Event); });
    sm->Back();
    sm->Change("Stage", false);
    harness->StepSeconds(1);
    EXPECT_TRUE(seen.empty()) << "nothing fades above the top scene, so Hidden never comes";
    EXPECT_EQ(sm->SceneList(), std::vector<std::string>{"Stage"});
}

TEST_F(SceneStack, ReloadEmitsOnlyShowed) {
    Boot();
    SceneManager* sm = SceneManager::Instance();
    std::vector<SceneEvent> seen;
    sm->OnChangeScene().Subscribe([&](const SceneParam& p) { seen.push_back(p.Event); });
    sm->Reload();
    harness->Step(2);
    EXPECT_THAT(seen, ElementsAre(SceneEvent::Showed));
}

}  // namespace
