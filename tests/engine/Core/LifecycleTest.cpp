/*
 * Pins down the order in which the runtime calls component callbacks, and the object-tree rules
 * around them: activation, destruction, lookups, reparenting and time scale. Most tests build
 * objects, step the harness and compare the shared journal, where probes append lines such as
 * "A.Start" as they are called. The journal keeps growing until a test clears it, so setup calls
 * are dropped before the part under test.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Probe;
using ::testing::ElementsAre;

namespace {

// Frames of exactly one physics step, so every frame runs FixedUpdate once.
class LifecycleTest : public TestSupport::RuntimeTest {
protected:
    LifecycleTest() : RuntimeTest(0.02) {}
    // On an active object AddComponent wakes and enables the probe before it returns, so both
    // lines are already in the journal. Setting recordTicks afterwards is still in time, because
    // ticks come only with a Step.
    Probe* Make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent)->AddComponent<Probe>();
    }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeThePhysicsStepThenUpdateAndLate) {
    Make("A");
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    Journal().clear();
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, StartsInCreationOrderAndCreationsDuringStartStartInTheSamePass) {
    class Spawner : public Probe {
    public:
        void Start() override {
            Probe::Start();
            SceneObject::Create("Spawned")->AddComponent<Probe>()->recordTicks = false;
        }
    };
    Make("First")->recordTicks = false;
    auto* s = SceneObject::Create("Second")->AddComponent<Spawner>();
    s->recordTicks = false;
    Make("Third")->recordTicks = false;
    Journal().clear();
    harness->Step();
    // The spawned object wakes at its creation, inside Second.Start, and starts at the end of the same pass.
    EXPECT_THAT(Journal(), ElementsAre("First.Start", "Second.Start", "Spawned.Awake", "Spawned.OnEnable",
                                       "Third.Start", "Spawned.Start"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTearsDownChildrenFirst) {
    Probe* parent = Make("Parent");
    Make("Child", parent->Object());
    // Parent's ticks are silenced and Child's kept, so the final list shows Child's whole last
    // frame but only the teardown of Parent.
    parent->recordTicks = false;
    harness->Step();
    Journal().clear();

    Ref<SceneObject> handle = parent->Object();
    class Killer : public Behaviour {
    public:
        Ref<SceneObject> victim;
        bool stillThere = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.Get());
            stillThere = static_cast<bool>(victim);
            victim = nullptr;
        }
    };
    auto* killer = SceneObject::Create("Killer")->AddComponent<Killer>();
    killer->victim = handle;
    harness->Step();
    EXPECT_TRUE(killer->stillThere) << "Destroy must be deferred to the end of the frame";
    EXPECT_FALSE(handle);
    // The child still ran its late phase in the frame of the Destroy call.
    EXPECT_THAT(Journal(), ElementsAre("Child.FixedUpdate", "Child.Update", "Child.LateUpdate", "Child.OnDisable",
                                       "Child.OnDestroy", "Parent.OnDisable", "Parent.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyNowIsImmediateAndStaleHandlesStayFalseAfterSlotReuse) {
    SceneObject* a = SceneObject::Create("A");
    Ref<SceneObject> ra = a;
    // Unlike Destroy, this takes effect before it returns: the handle reads false with no Step in
    // between.
    DestroyNow(a);
    EXPECT_FALSE(ra);
    // Fill freed slots again: the old handle must not see the newcomers.
    for (int i = 0; i < 8; ++i) SceneObject::Create("B" + std::to_string(i));
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.Get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndToggleEnableCalls) {
    SceneObject* o = SceneObject::Create("Lazy");
    // Deactivated before the probe is added, since on an active object AddComponent would already
    // have run Awake.
    o->SetActive(false);
    o->AddComponent<Probe>()->recordTicks = false;
    harness->Step();
    EXPECT_TRUE(Journal().empty()) << "nothing runs on an inactive object";
    o->SetActive(true);
    harness->Step();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Lazy.Awake", "Lazy.OnEnable", "Lazy.Start", "Lazy.OnDisable", "Lazy.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsItsCallbacksButKeepsItsPlace) {
    Probe* p = Make("P");
    harness->Step();
    p->SetEnabled(false);
    // Cleared after disabling, because SetEnabled(false) writes its OnDisable line at once. The
    // last list has no Start: it ran in the first Step and enabling again does not repeat it.
    Journal().clear();
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre());
    p->SetEnabled(true);
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre("P.OnEnable", "P.FixedUpdate", "P.Update", "P.LateUpdate"));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButNotTheirOwnFlag) {
    Probe* parent = Make("Parent");
    Probe* child = Make("Child", parent->Object());
    parent->Object()->SetActive(false);
    EXPECT_TRUE(child->Object()->ActiveSelf());
    EXPECT_FALSE(child->Object()->ActiveInHierarchy());
    EXPECT_FALSE(child->IsActiveAndEnabled());
    // The child is now off by its own flag too, so switching the parent back on must leave it
    // inactive.
    child->Object()->SetActive(false);
    parent->Object()->SetActive(true);
    EXPECT_FALSE(child->Object()->ActiveInHierarchy());
}

struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
};
class Square : public Behaviour, public Shape {
public:
    int Corners() const override { return 4; }
};

TEST_F(LifecycleTest, LookUpsSearchSelfThenChildrenDepthFirstOrParentsAndFindInterfaces) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root);
    SceneObject* a1 = SceneObject::Create("A1", a);
    SceneObject* b = SceneObject::Create("B", root);
    Probe* deep = a1->AddComponent<Probe>();
    Probe* later = b->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), deep) << "depth-first: A's subtree before B";
    // A1's own flag stays set, yet the search skips its probe because an ancestor is inactive. A
    // is not switched on again, so the upward lookups and Find below also work on inactive
    // objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), later) << "inactive subtrees are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(a1->GetComponentInParent<Probe>(), deep) << "own object first";
    Square* sq = root->AddComponent<Square>();
    // Shape is a second base unrelated to Behaviour, so the lookup has to cast across to it rather
    // than walk up a single chain of bases.
    EXPECT_EQ(a1->GetComponentInParent<Shape>(), sq);
    EXPECT_EQ(root->GetComponent<Shape>()->Corners(), 4);
    Ref<Shape> shape = sq;
    EXPECT_TRUE(shape);
    EXPECT_EQ(root->Find("A/A1"), a1);
    EXPECT_EQ(a1->Path(), "Root/A/A1");
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseByDefault) {
    SceneObject* p = SceneObject::Create("P");
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalRotation(Math::Euler(0, 0, 90));
    SceneObject* c = SceneObject::Create("C");
    c->GetTransform().SetPosition({1, 2, 3});
    // Kept as a local position, (1, 2, 3) would land elsewhere under a parent moved by 10 and
    // turned by 90 degrees. The offset (-9, 2, 3) has to be turned back through the parent's
    // rotation, hence the tolerance below.
    c->SetParent(p);
    const Vector3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    EXPECT_THROW(p->SetParent(c), std::invalid_argument);
}

TEST_F(LifecycleTest, TimeScaleScalesGameTimeButNotUnscaledTime) {
    harness->Step(10);
    Rt().SetTimeScale(0);
    harness->Step(10);
    // Only the first ten frames count here, 10 * 0.02 = 0.2. Unscaled time takes all twenty, 0.4,
    // and frames are still counted while game time stands still.
    EXPECT_NEAR(Rt().Now(), 0.2, 1e-9);
    EXPECT_NEAR(Rt().UnscaledNow(), 0.4, 1e-9);
    EXPECT_EQ(Rt().FrameCount(), 20);
}

}  // namespace
