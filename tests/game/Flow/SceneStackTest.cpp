/*
 * Checks how SceneManager stacks scenes: Change covers the current scene and hides its root's
 * children, Back unloads the cover and shows them again, Reload replaces the scene. SceneStack
 * does so on the shipped Stage and Skin scenes, SceneCover on four small scenes written to a
 * temporary folder, which allow deeper stacks and a scene without a root. Fades run on game time,
 * so the tests step the harness before they look at the result. Events are gathered by subscribing
 * after the first scene is up, which keeps those of the start out.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputHandler.h"
#include "game/App/Manager/SceneManager.h"
#include "tests/game/Support/TempFolder.h"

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
    // Names are taken in child order, so the comparison at the end also notices a changed order.
    std::vector<std::string> activeBefore;
    for (std::size_t i = 0; i < stage->ChildCount(); ++i)
        if (stage->Child(i)->ActiveSelf()) activeBefore.push_back(stage->Child(i)->Name());

    sm->Change("Skin", false);
    harness->Step();  // the skin scene loads at the end of this frame and starts fading in
    auto* skinGroup = Rt().Scenes().GetSceneByName("Skin")->Find("Skin/Canvas")->GetComponent<Engine::CanvasGroup>();
    EXPECT_LT(skinGroup->Alpha(), 0.1f);
    // Long enough for the fade to finish, as the alpha of 1 shows.
    harness->StepSeconds(0.6);
    EXPECT_NEAR(skinGroup->Alpha(), 1.0f, 1e-4);
    EXPECT_EQ(sm->SceneList(), (std::vector<std::string>{"Stage", "Skin"}));
    // The covered scene stays loaded; only the children of its root are switched off.
    for (std::size_t i = 0; i < stage->ChildCount(); ++i) EXPECT_FALSE(stage->Child(i)->ActiveSelf()) << stage->Child(i)->Name();

    sm->Back();
    harness->StepSeconds(0.7);
    EXPECT_EQ(sm->SceneList(), std::vector<std::string>{"Stage"});
    EXPECT_EQ(Rt().Scenes().GetSceneByName("Skin"), nullptr) << "the covering scene is unloaded";
    std::vector<std::string> activeAfter;
    for (std::size_t i = 0; i < stage->ChildCount(); ++i)
        if (stage->Child(i)->ActiveSelf()) activeAfter.push_back(stage->Child(i)->Name());
    EXPECT_EQ(activeAfter, activeBefore);
    // Switching every child back on would break this: the camera was off before the cover came.
    EXPECT_FALSE(camera->ActiveSelf());
    auto* input = stage->GetComponentInChildren<Engine::InputHandler>(true);
    EXPECT_TRUE(input->Enabled()) << "Hidden gives the uncovered scene its input back";
}

TEST_F(SceneStack, ChangeToTheSceneOnTopDoesNothingAndBackWithOneSceneDoesNothing) {
    Boot();
    SceneManager* sm = SceneManager::Instance();
    std::vector<SceneEvent> seen;
    sm->OnChangeScene().Subscribe([&](const SceneParam& p) { seen.push_back(p.Event); });
    // Stage is the only scene, so there is nothing to go back to.
    sm->Back();
    sm->Change("Stage", false);
    // Longer than the fades elsewhere in these tests need, so a late event would still be caught.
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
    // Exactly one event: a Hidden before or after it would fail the match.
    EXPECT_THAT(seen, ElementsAre(SceneEvent::Showed));
}

}  // namespace

namespace {

// Three scenes with a scene root each (a camera, a canvas with an alpha group and an input handler, one
// active and one inactive prop) and one scene without a root, in a content folder of their own.
class SceneCover : public FlowSupport::FlowTest {
protected:
    void SetUp() override {
        // The scene list is put together as text while each scene's file is written. The first
        // entry comes out as {"name": "Bottom", "path": "scenes/Bottom"}; the path has no
        // extension, though the file is scenes/Bottom.json.
        std::string build = R"({"scenes": [)";
        for (const char* name : {"Bottom", "Middle", "Top", "Bare"}) {
            // The comma goes in front of each entry but the first, so none trails at the end.
            build += std::string(name == std::string("Bottom") ? "" : ", ") + R"({"name": ")" + name +
                     R"(", "path": "scenes/)" + name + R"("})";
            // A root is an object named after its scene that carries App.Scene.Base; Bare has just
            // a plain Prop.
            const std::string body =
                name == std::string("Bare")
                    ? R"({"name": "Prop"})"
                    : std::string(R"({"name": ")") + name + R"(", "components": [{"type": "App.Scene.Base"}], "children": [
                        {"name": "Camera", "components": [{"type": "Engine.Camera"}]},
                        {"name": "Canvas", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Canvas"},
                          {"type": "Engine.CanvasGroup"}, {"type": "Engine.InputHandler"}]},
                        {"name": "Prop"}, {"name": "Spare", "active": false}]})";
            root.Put(std::string("scenes/") + name + ".json", R"({"type": "Scene", "objects": [)" + body + "]}");
        }
        root.Put("build.json", build + "]}");
        // Only the level Warning itself is kept; errors are not recorded here.
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Engine::Log::SetSink({});
        harness.reset();
    }
    // A fresh run on this content, with "Bottom" loaded.
    void StartAtBottom() {
        // Restart destroys the old runtime and resets the statics, so a test may call this more
        // than once.
        Engine::Testing::HarnessOptions o;
        o.contentRoot = root.String();
        Restart(o);
        harness->LoadScene("Bottom");
    }
    // Works because a root has the name of its scene; Bare has no such object.
    Engine::SceneObject* RootOf(const std::string& scene) { return Rt().Scenes().GetSceneByName(scene)->Find(scene); }
    // Looks at the direct children and their own active flag, not at whether their parents are
    // active.
    static std::vector<std::string> ActiveChildren(Engine::SceneObject* o) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < o->ChildCount(); ++i)
            if (o->Child(i)->ActiveSelf()) names.push_back(o->Child(i)->Name());
        return names;
    }

    GameTest::TempFolder root{"tessera-scenes"};
    std::vector<std::string> warnings;
};

TEST_F(SceneCover, ASceneCoveredTwiceGetsBackEveryChildItHid) {
    StartAtBottom();
    SceneManager* sm = SceneManager::Instance();
    // Spare is missing because the scene file declares it inactive.
    const std::vector<std::string> shown{"Camera", "Canvas", "Prop"};
    ASSERT_EQ(ActiveChildren(RootOf("Bottom")), shown);
    sm->Change("Middle", false);
    harness->StepSeconds(0.7);
    // If this cover recorded Bottom's active children afresh, it would find none and the last Back
    // would restore nothing.
    sm->Change("Top", false);  // covers Bottom a second time, while it is still hidden
    harness->StepSeconds(0.7);
    EXPECT_EQ(sm->SceneList(), (std::vector<std::string>{"Bottom", "Middle", "Top"}));
    EXPECT_TRUE(ActiveChildren(RootOf("Bottom")).empty());
    EXPECT_TRUE(ActiveChildren(RootOf("Middle")).empty());

    sm->Back();
    harness->StepSeconds(0.7);
    EXPECT_EQ(sm->SceneList(), (std::vector<std::string>{"Bottom", "Middle"}));
    // One Back uncovers only the scene directly below; Bottom waits for the second.
    EXPECT_EQ(ActiveChildren(RootOf("Middle")), shown);
    sm->Back();
    harness->StepSeconds(0.7);
    EXPECT_EQ(sm->SceneList(), std::vector<std::string>{"Bottom"});
    EXPECT_EQ(ActiveChildren(RootOf("Bottom")), shown) << "the inactive prop stays inactive";
    EXPECT_TRUE(RootOf("Bottom")->GetComponentInChildren<Engine::InputHandler>(true)->Enabled());
}

TEST_F(SceneCover, AChangeToASceneWithoutARootCompletesWithAWarningNamingIt) {
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single" : "additive");
        StartAtBottom();
        SceneManager* sm = SceneManager::Instance();
        std::vector<SceneParam> seen;
        sm->OnChangeScene().Subscribe([&](const SceneParam& p) { seen.push_back(p); });
        // Clears what loading Bottom may have logged, so the single warning expected below comes
        // from the change.
        warnings.clear();
        sm->Change("Bare", single);
        harness->Step(2);
        // Even without a root to show, the change reports its end, and only once.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Event, SceneEvent::Showed);
        EXPECT_EQ(seen[0].Name, "Bare");
        EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr("'Bare'")));
        // A single change unloads the scene that was there, an additive one keeps it loaded but
        // hidden.
        if (single) {
            EXPECT_EQ(Rt().Scenes().GetSceneByName("Bottom"), nullptr);
        } else {
            EXPECT_TRUE(ActiveChildren(RootOf("Bottom")).empty()) << "the covered scene hides as under any other";
        }
    }
}

}  // namespace
