// The once-per-type base: the first instance wins, a duplicate removes its own object, and subclasses
// reach the engine's Destroy without qualifying it.
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/Core/Singleton.h"

namespace {

class Keeper final : public Tessera::Core::Singleton<Keeper> {
public:
    // Unqualified, as the stage classes write it: it must name Engine::Destroy, not a member.
    void Retire() { Destroy(Object()); }
};

TEST(Singleton, ADuplicateRemovesItsOwnObjectAndTheFirstStaysTheInstance) {
    Engine::Testing::Harness h;
    Keeper* first = Engine::SceneObject::Create("First")->AddComponent<Keeper>();
    Keeper* second = Engine::SceneObject::Create("Second")->AddComponent<Keeper>();
    Engine::Ref<Engine::SceneObject> duplicate = second->Object();
    EXPECT_EQ(Keeper::Instance(), first);
    h.Step();
    EXPECT_FALSE(duplicate) << "removed at the end of its first frame";
    EXPECT_EQ(Keeper::Instance(), first);
}

TEST(Singleton, RetiringThroughTheEngineDestroyClearsTheInstanceAndANewOneTakesOver) {
    Engine::Testing::Harness h;
    Keeper* first = Engine::SceneObject::Create("First")->AddComponent<Keeper>();
    ASSERT_EQ(Keeper::Instance(), first);
    first->Retire();
    h.Step();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    Keeper* next = Engine::SceneObject::Create("Next")->AddComponent<Keeper>();
    h.Step();
    EXPECT_EQ(Keeper::Instance(), next);
    EXPECT_TRUE(next->Object()->ActiveInHierarchy()) << "no duplicate of a gone instance";
}

TEST(Singleton, ClearInstanceDropsOnlyTheCacheAndTheNextLookUpFindsTheObjectAgain) {
    Engine::Testing::Harness h;
    Keeper* first = Engine::SceneObject::Create("First")->AddComponent<Keeper>();
    h.Step();
    first->ClearInstance();
    EXPECT_EQ(Keeper::Instance(), first) << "found again in the loaded scenes";
}

}  // namespace
