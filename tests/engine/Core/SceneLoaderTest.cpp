/*
 * Checks loading and unloading of scenes in a running runtime. LoadScene and UnloadScene only file
 * a request; the work is done at the end of the frame, in the order asked, so tests subscribe to
 * the result, step once and then look. Loading through the harness steps that frame itself, so the
 * scene can be used right after the call. A single load replaces the loaded scenes, an additive
 * one joins them, and the active scene decides where objects made in code normally go.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Probe;
using ::testing::ElementsAre;

namespace {

class SceneLoaderTest : public TestSupport::RuntimeTest {
protected:
    SceneLoader& Scenes() { return Rt().Scenes(); }
};

TEST_F(SceneLoaderTest, LoadCompletesAtTheEndOfTheFrameAndWiresReferences) {
    Scene* loaded = nullptr;
    // Starts at -1 so that a callback that never ran cannot be mistaken for one that ran in some
    // frame.
    long loadedAt = -1;
    Scenes().LoadScene(0).Subscribe([&](Scene* s) {
        loaded = s;
        loadedAt = Rt().FrameCount();
    });
    EXPECT_EQ(loaded, nullptr) << "a load never completes inside the call";
    harness->Step();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loadedAt, 1);
    EXPECT_EQ(loaded->Name(), "First");
    EXPECT_EQ(Scenes().ActiveScene(), loaded);

    SceneObject* root = loaded->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Layer(), 8) << "layer by name from settings/layers.json";
    auto* child = root->Find("Child")->GetComponent<Probe>();
    // References are compared by identity with the objects found by name, so they must point into
    // this loaded instance. They may lead to an object, as here, or to a component, as _Partner
    // does.
    EXPECT_EQ(child->_Target.Get(), root);
    auto* sleeper = root->Find("Sleeper")->GetComponent<Probe>();
    EXPECT_EQ(sleeper->_Partner.Get(), child);
    SceneObject* pair = loaded->Find("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetTransform().Position(), Vector3(0, -1, 0));
    EXPECT_EQ(pair->Find("Right")->GetComponent<Probe>()->_Partner.Get(), pair->GetComponent<Probe>());
    // Awake ran at load for active objects, parent first; the inactive one waits.
    EXPECT_THAT(std::vector<std::string>(Journal().begin(), Journal().begin() + 2), ElementsAre("Keeper.Awake", "Keeper.OnEnable"));
    // Its _Partner was already set above, so references are wired on inactive objects too, without
    // waiting for Awake.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Sleeper.Awake"), 0);
}

TEST_F(SceneLoaderTest, SingleLoadReplacesScenesButKeepsSurvivorsAndAdditiveAdds) {
    harness->LoadScene("First");
    SceneObject* keeper = Scenes().ActiveScene()->Find("Keeper");
    DontDestroyOnLoad(keeper);
    // Held as a Ref because the object dies in the next load: a Ref then reads false, where a raw
    // pointer would dangle.
    Ref<SceneObject> root = Scenes().ActiveScene()->Find("Root");
    harness->LoadScene("Second");
    EXPECT_FALSE(root) << "objects of the unloaded scene are destroyed";
    EXPECT_TRUE(Ref<SceneObject>(keeper)) << "survivors stay";
    // The surviving keeper does not make its old scene count as loaded.
    EXPECT_EQ(Scenes().SceneCount(), 1u);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Second");

    Scene* added = nullptr;
    Scenes().LoadScene("First", LoadSceneMode::Additive).Subscribe([&](Scene* s) { added = s; });
    harness->Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Scenes().SceneCount(), 2u);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Second") << "an additive load leaves the active scene";
    bool unloaded = false;
    Scenes().UnloadScene("First").Subscribe([&](Unit) { unloaded = true; });
    harness->Step();
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(Scenes().GetSceneByName("First"), nullptr);
}

TEST_F(SceneLoaderTest, AnObjectRemovingItselfAtLoadNeverStartsAndUnloadingReachesLateRoots) {
    harness->LoadScene("Edges");
    harness->Step(2);
    // Counted by name instead of comparing the whole journal, which also holds the lines of the
    // scene's other objects.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Quitter.Start"), 0)
        << "a destroy asked for during the load happens before the first frame";
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Quitter.OnDestroy"), 1);
    harness->LoadScene("Second");
    // The spawner made a new root in the unloading scene; it is torn down with it, callbacks and all.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Spawned.Awake"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Spawned.OnDestroy"), 1);
}

TEST_F(SceneLoaderTest, TheFirstAdditiveLoadBecomesTheActiveSceneAndLaterOnesDoNot) {
    Scene* first = nullptr;
    Scenes().LoadScene("Second", LoadSceneMode::Additive).Subscribe([&](Scene* s) { first = s; });
    harness->Step();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Scenes().ActiveScene(), first) << "with nothing loaded, an additive load is the active scene";
    EXPECT_EQ(Rt().ActiveScene(), first);

    Scene* added = nullptr;
    Scenes().LoadScene("First", LoadSceneMode::Additive).Subscribe([&](Scene* s) { added = s; });
    harness->Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Scenes().ActiveScene(), first);
    // The added scene's objects are built into it, not into the active one.
    EXPECT_NE(added->Find("Keeper"), nullptr);
    EXPECT_EQ(first->Find("Keeper"), nullptr);
    // Ownership has to follow the scene being built even though the active scene is still the
    // first one.
    EXPECT_EQ(added->Find("Keeper")->GetScene(), added);
    // New objects made in code still go to the active scene.
    EXPECT_EQ(SceneObject::Create("Made")->GetScene(), first);
}

TEST_F(SceneLoaderTest, ObjectsMadeInCodeDuringAnAdditiveLoadBelongToTheSceneBeingLoaded) {
    harness->LoadScene("First");
    Scene* edges = nullptr;
    Scenes().LoadScene("Edges", LoadSceneMode::Additive).Subscribe([&](Scene* s) { edges = s; });
    harness->Step();
    ASSERT_NE(edges, nullptr);
    // Looked up in the loaded scene itself; First stays active throughout, so this shows that the
    // loading scene takes precedence over the active one while its Awake calls run.
    Ref<SceneObject> made = edges->Find("Made");
    EXPECT_TRUE(made) << "made by an Awake of the loading scene";
    EXPECT_EQ(Scenes().GetSceneByName("First")->Find("Made"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "First");
    // Nobody subscribes to the result here, and the unload still goes ahead at the end of the
    // frame.
    Scenes().UnloadScene("Edges");
    harness->Step();
    EXPECT_FALSE(made) << "and it goes with that scene";
}

TEST_F(SceneLoaderTest, UnloadingTheActiveSceneHandsActivityToARemainingScene) {
    harness->LoadScene("First");
    Scenes().LoadScene("Second", LoadSceneMode::Additive).Subscribe([](Scene*) {});
    harness->Step();
    std::vector<std::string> unloaded;
    Subscription watch = Scenes().OnSceneUnloaded().Subscribe([&](const std::string& name) { unloaded.push_back(name); });
    Scenes().UnloadScene("First").Subscribe([](Unit) {});
    harness->Step();
    ASSERT_NE(Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "Second");
    EXPECT_THAT(unloaded, ElementsAre("First"));
    // The handover also redirects creation: an object made in code now lands in the remaining
    // scene.
    EXPECT_EQ(SceneObject::Create("Made")->GetScene()->Name(), "Second");
    watch.Dispose();  // the teardown unloads the rest
}

TEST_F(SceneLoaderTest, LoadsAskedForInOneFrameApplyInOrderAtItsEnd) {
    std::vector<std::string> order;
    Subscription watch = Scenes().OnSceneLoaded().Subscribe([&](Scene* s) { order.push_back(s->Name()); });
    Scenes().LoadScene("First");
    // Order matters: First is a single load and would replace a Second loaded before it, leaving
    // one scene. Applied as asked, First replaces what was there and Second joins it, which gives
    // two scenes with First active.
    Scenes().LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_TRUE(order.empty());
    harness->Step();
    EXPECT_THAT(order, ElementsAre("First", "Second"));
    EXPECT_EQ(Scenes().SceneCount(), 2u);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "First");
    watch.Dispose();
}

TEST_F(SceneLoaderTest, UnknownScenesAreRejectedAtOnce) {
    // The exception comes out of the call itself, so no Step is needed and no request is left
    // waiting.
    EXPECT_THROW(Scenes().LoadScene("Nope"), std::invalid_argument);
    EXPECT_THROW(Scenes().LoadScene(42), std::invalid_argument);
    EXPECT_EQ(Scenes().BuildIndexOf("Second"), 1);
}

TEST_F(SceneLoaderTest, TraceRecordsLoadsInOrder) {
    harness->LoadScene("First");
    harness->LoadScene("Second");
    auto loads = harness->TraceOf("scene.load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]["name"], "First");
    EXPECT_EQ(loads[1]["name"], "Second");
    // Each harness load takes one frame, so the second is recorded in frame 2.
    EXPECT_EQ(loads[1]["frame"], 2);
}

}  // namespace
