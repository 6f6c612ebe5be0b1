// Pools that copy a template: the rent and return hooks that make a re-rented object start afresh,
// preloading at once, first-in first-out renting, and what returning and disposing do to the objects.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Reflect.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/IPoolable.h"
#include "engine/Core/ObjectPool.h"

using namespace Engine;
using TestSupport::Journal;
using ::testing::ElementsAre;

namespace {

// An effect-like component whose state must not carry over from one use to the next.
class Spark : public Behaviour, public IPoolable {
    TESSERA_TYPE(Spark);

public:
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    // Resets the state left by the previous use, then logs. A pool hands back the same component,
    // so without this reset a spark returned with hits at 5 would still have 5 when rented again.
    void OnRent() override {
        hits = 0;
        Note("OnRent");
    }
    void OnReturn() override { Note("OnReturn"); }
    int hits = 0;
    float _Power = 1;  // a designer field, so the type has something to register

private:
    // Entries join the object's name and the hook, such as "Glow.OnRent". All sparks write to one
    // journal, so the order of hooks across parent and children can be compared in a single list.
    void Note(const char* what) { Journal().push_back(Object()->Name() + "." + what); }
};

TESSERA_REGISTER(Spark, _Power);

class TemplatePoolTest : public TestSupport::RuntimeTest {
protected:
    // A spark with a glow and a smoke that starts switched off below it, all with hooks, kept out of play
    // as templates are.
    TemplatePoolTest() {
        // The fixture is constructed anew for each test, but a function-local static is
        // initialised once per process, so the type is added once. The comma expression turns the
        // Add call into a bool that can be stored.
        static const bool registered = (TypeRegistry::Global().Add<Spark>("Test.Spark"), true);
        (void)registered;
        prototype = SceneObject::Create("Spark");
        prototype->AddComponent<Spark>();
        SceneObject::Create("Glow", prototype)->AddComponent<Spark>();
        auto* smoke = SceneObject::Create("Smoke", prototype);
        smoke->AddComponent<Spark>();
        // Smoke is off by its own switch, so activating the root does not enable it. It therefore
        // shows which hooks reach inactive parts: OnRent and OnReturn do, OnEnable and OnDisable
        // do not.
        smoke->SetActive(false);
        prototype->SetActive(false);
        holder = SceneObject::Create("Effects");
        // Drops whatever the sparks logged while the template was being built, so the tests see
        // only what the pool causes.
        Journal().clear();
    }
    SceneObject* prototype;
    SceneObject* holder;
};

TEST_F(TemplatePoolTest, AReRentedTemplateRunsItsRentHookAndStartsAfresh) {
    ObjectPool<Spark> pool(prototype, holder);
    Spark* spark = pool.Rent();
    EXPECT_EQ(spark->Object()->Parent(), holder);
    EXPECT_TRUE(spark->Object()->ActiveSelf());
    // Five entries for three sparks: Smoke has no OnEnable. Within each group the parent comes
    // before its children.
    EXPECT_THAT(Journal(), ElementsAre("Spark.OnEnable", "Glow.OnEnable", "Spark.OnRent", "Glow.OnRent", "Smoke.OnRent"))
        << "activated first, then told, switched-off parts too";
    spark->hits = 5;
    harness->Step();

    Journal().clear();
    pool.Return(spark);
    EXPECT_FALSE(spark->Object()->ActiveSelf());
    // The reverse of renting: the return hooks run first and the deactivation follows, so OnReturn
    // can still work on an active object.
    EXPECT_THAT(Journal(), ElementsAre("Spark.OnReturn", "Glow.OnReturn", "Smoke.OnReturn", "Spark.OnDisable", "Glow.OnDisable"))
        << "told while still active, then deactivated";

    Journal().clear();
    // The same pointer proves that the instance was reused and not copied again. The 0 below is
    // then the work of OnRent, as hits was 5 when the spark went back.
    EXPECT_EQ(pool.Rent(), spark);
    EXPECT_EQ(spark->hits, 0);
    EXPECT_THAT(Journal(), ElementsAre("Spark.OnEnable", "Glow.OnEnable", "Spark.OnRent", "Glow.OnRent", "Smoke.OnRent"));
    EXPECT_EQ(prototype->GetComponent<Spark>()->hits, 0) << "the template itself is never rented";
}

TEST_F(TemplatePoolTest, PreloadMakesEveryInstanceAtOnceAndRentingThemMakesNoMore) {
    // The template may be given as its component as well as its object, as the other tests do.
    ObjectPool<Spark> pool(prototype->GetComponent<Spark>(), holder);
    pool.Preload(3);
    EXPECT_EQ(pool.Count(), 3);
    ASSERT_EQ(holder->ChildCount(), 3u);
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) EXPECT_FALSE(holder->Child(i)->ActiveSelf());
    // Instances made ahead are idle, so they must not be told that they were rented. Other hooks
    // may appear in the journal.
    for (const std::string& line : Journal()) EXPECT_EQ(line.find("OnRent"), std::string::npos) << line;
    harness->Step();
    EXPECT_EQ(pool.Count(), 3);

    // The argument is the number of idle instances to have, not the number to add: with 3 waiting,
    // asking for 2 makes none.
    pool.Preload(2);
    EXPECT_EQ(holder->ChildCount(), 3u) << "already holds more than asked";
    // Count covers idle instances only. It falls from 3 to 0 here while the holder keeps its 3
    // children, because rented objects stay under it.
    for (int i = 0; i < 3; ++i) pool.Rent();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(holder->ChildCount(), 3u);
    pool.Rent();
    EXPECT_EQ(holder->ChildCount(), 4u) << "an empty pool grows by one";
}

TEST_F(TemplatePoolTest, RentingTakesTheOldestReturnedAndAReturnTwiceQueuesOnce) {
    ObjectPool<Spark> pool(prototype, holder);
    Spark* a = pool.Rent();
    Spark* b = pool.Rent();
    Spark* c = pool.Rent();
    pool.Return(b);
    pool.Return(c);
    // The second return of b is ignored, leaving the queue b, c, a. Had it been queued, Count
    // would be 4 and the third rent would give b again instead of a.
    pool.Return(b);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Rent(), b);
    EXPECT_EQ(pool.Rent(), c);
    EXPECT_EQ(pool.Rent(), a);
    // The queue is empty by now, so this rent has to make a new instance.
    EXPECT_NE(pool.Rent(), b) << "no instance is handed out twice";
}

TEST_F(TemplatePoolTest, DisposeDestroysTheIdleInstancesAndAnIdleOneDestroyedElsewhereIsSkipped) {
    ObjectPool<Spark> pool(prototype, holder);
    Spark* kept = pool.Rent();
    pool.Preload(2);
    // The rented object is child 0, so child 1 is the first of the two idle ones. A Ref is kept
    // because it tests false once its object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> idle = holder->Child(1);
    pool.Dispose();
    EXPECT_EQ(pool.Count(), 0);
    harness->Step();
    EXPECT_FALSE(idle);
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(holder->Child(0), kept->Object()) << "a rented instance is its holder's";

    pool.Return(kept);
    // No step has run since this call, so the object is still waiting to be destroyed and sits in
    // the queue. Rent has to notice that and pass over it.
    Destroy(kept->Object());
    Spark* fresh = pool.Rent();
    EXPECT_NE(fresh, kept) << "on its way out while idle, so not handed out";
    pool.Return(fresh);
    Destroy(fresh->Object());
    harness->Step();
    EXPECT_EQ(pool.Count(), 0) << "destroyed while idle, so not counted";
}

TEST_F(TemplatePoolTest, ATemplateAssetIsCopiedWithItsReferencesAndAWrongTemplateIsRefused) {
    // No holder is given here, so the copies have no parent, as the last check of this block
    // confirms.
    ObjectPool<TestSupport::Probe> pool(Rt().Assets().LoadTemplate("Templates/Pair"));
    TestSupport::Probe* left = pool.Rent();
    EXPECT_EQ(left->Object()->Name(), "Pair");
    EXPECT_EQ(left->_Partner->Object()->Parent(), left->Object()) << "the reference points into the copy";
    EXPECT_EQ(left->Object()->Parent(), nullptr);

    // The mismatch between the pooled type and the template is reported by the constructor, before
    // anything is rented.
    EXPECT_THROW(ObjectPool<Spark>(Rt().Assets().LoadTemplate("Templates/Pair")), std::logic_error);
}

}  // namespace
