// Creation calls around components that are disabled, never activated or removed before their first frame,
// and scheduled actions cancelled before they fall due.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/React.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Probe;
using ::testing::ElementsAre;

namespace {

// Switches off the other probe on its object at creation.
class Disabler : public Probe {
    TESSERA_TYPE(Disabler);

public:
    void Awake() override {
        Probe::Awake();
        // The list includes this component too, as it derives from Probe, hence the check: without
        // it the disabler would switch itself off and miss the Start the test expects.
        for (Probe* p : Object()->GetComponents<Probe>())
            if (p != this) p->SetEnabled(false);
    }
};
TESSERA_REGISTER_DERIVED(Disabler, Probe);

int Count(const std::string& entry) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry)); }

class LifecycleOrderTest : public TestSupport::RuntimeTest {
protected:
    // Runs once for each test, as googletest builds a new fixture every time, so the same name is
    // added to the global registry again when several tests share a process.
    LifecycleOrderTest() { TypeRegistry::Global().Add<Disabler>("Test.Disabler"); }
    // Label and tick switch are set before Attach, because attaching to an active object runs
    // Awake at once and its entry must already carry the label. The object takes ownership; the
    // pointer returned is valid only as long as the component lives.
    template <class T>
    static T* Labelled(SceneObject* o, const char* label) {
        auto c = std::make_unique<T>();
        c->label = label;
        c->recordTicks = false;
        return static_cast<T*>(o->Attach(std::move(c), true));
    }
};

TEST_F(LifecycleOrderTest, AComponentDisabledByAnothersAwakeInItsCreationFrameGetsNoStart) {
    struct Case {
        const char* what;
        bool victimFirst;      // the victim's creation calls ran before the disabler's
        bool buildInactive;    // both attached to an inactive object that is then activated
    };
    const Case cases[] = {
        {"victim added first, live", true, false},
        {"victim first, activated together", true, true},
        {"disabler first, activated together", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects of earlier cases stay in the scene under the same labels, so the counts must
        // start from an empty journal each time.
        Journal().clear();
        SceneObject* o = SceneObject::Create(c.what);
        // While the object is inactive, attaching makes no creation calls; both components get
        // theirs together in SetActive(true).
        if (c.buildInactive) o->SetActive(false);
        Probe* victim = nullptr;
        if (c.victimFirst) victim = Labelled<Probe>(o, "victim");
        Labelled<Disabler>(o, "disabler");
        if (!c.victimFirst) victim = Labelled<Probe>(o, "victim");
        if (c.buildInactive) o->SetActive(true);
        harness->Step(2);
        EXPECT_FALSE(victim->Enabled());
        EXPECT_EQ(Count("victim.Awake"), 1);
        EXPECT_EQ(Count("victim.Start"), 0);
        EXPECT_EQ(Count("disabler.Start"), 1);
        // Holds as 1 and 1 for a live victim that was enabled before the disabler came, and as 0
        // and 0 when the disabler woke first.
        EXPECT_EQ(Count("victim.OnEnable"), Count("victim.OnDisable")) << "enable calls stay paired";

        victim->SetEnabled(true);
        harness->Step(2);
        EXPECT_EQ(Count("victim.Start"), 1) << "re-enabled, it starts once in the next frame";
        EXPECT_EQ(Count("victim.Awake"), 1);
    }
}

TEST_F(LifecycleOrderTest, ADisabledBehaviourAddedOrLoadedGetsNeitherOnEnableNorStartUntilEnabled) {
    struct Case {
        const char* what;
        std::function<Probe*(Testing::Harness&)> make;
    };
    const Case cases[] = {
        {"attached disabled",
         [](Testing::Harness&) {
             auto p = std::make_unique<Probe>();
             // Cleared before the probe has an object, so Attach meets a component that is already
             // disabled.
             p->SetEnabledSilently(false);
             return static_cast<Probe*>(SceneObject::Create("Dormant")->Attach(std::move(p), true));
         }},
        {"loaded disabled",
         [](Testing::Harness& h) {
             Scene* s = h.LoadScene("Edges");
             return s->Find("Dormant")->GetComponent<Probe>();
         }},
        {"instantiated disabled",
         [](Testing::Harness& h) {
             // The copy keeps the template's name, so all three ways write their entries under
             // Dormant and the same counts serve them.
             SceneObject* proto = h.GetRuntime().Assets().LoadTemplate("Templates/Dormant");
             return Instantiate(proto)->GetComponent<Probe>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old harness is destroyed before the new one is built; assigning straight away would
        // construct the second while the first is still alive.
        harness.reset();
        harness = std::make_unique<Testing::Harness>(TestSupport::FixtureOptions());
        Journal().clear();
        Probe* p = c.make(*harness);
        ASSERT_NE(p, nullptr);
        p->recordTicks = false;
        harness->Step(2);
        EXPECT_FALSE(p->Enabled());
        EXPECT_EQ(Count("Dormant.Awake"), 1) << "creation runs for every component of an active object";
        EXPECT_EQ(Count("Dormant.OnEnable"), 0);
        EXPECT_EQ(Count("Dormant.Start"), 0);

        // The flag alone brings OnEnable and then Start, since the object has been active all
        // along; Awake is not repeated.
        p->SetEnabled(true);
        harness->Step();
        EXPECT_EQ(Count("Dormant.OnEnable"), 1);
        EXPECT_EQ(Count("Dormant.Start"), 1);
        EXPECT_EQ(Count("Dormant.Awake"), 1);
    }
}

TEST_F(LifecycleOrderTest, DestroyingAChildThatWasNeverActivatedCallsNoneOfItsCallbacks) {
    struct Case {
        const char* what;
        bool destroyParent;
        bool now;
        bool componentOnly = false;
    };
    const Case cases[] = {
        {"the child, deferred", false, false},
        {"the child, at once", false, true},
        {"its parent, deferred", true, false},
        {"its parent, at once", true, true},
        {"the child's component, deferred", false, false, true},
        {"the child's component, at once", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        SceneObject* parent = SceneObject::Create("Parent");
        Labelled<Probe>(parent, "parent");
        SceneObject* child = SceneObject::Create("Child", parent);
        // Inactive before it gets its probe; the other way round the probe would wake at once.
        child->SetActive(false);
        // A Ref, because the probe is destroyed below and the handle can still be asked whether it
        // is there.
        Ref<Probe> probe = Labelled<Probe>(child, "child");
        harness->Step();
        Ref<SceneObject> gone = c.destroyParent ? parent : child;
        if (c.componentOnly)
            c.now ? DestroyNow(probe.Get()) : Destroy(probe.Get());
        else
            c.now ? DestroyNow(gone.Get()) : Destroy(gone.Get());
        // Carries out the deferred destroys; for the immediate ones it shows that no late call
        // follows.
        harness->Step();
        EXPECT_FALSE(c.componentOnly ? static_cast<bool>(probe) : static_cast<bool>(gone));
        EXPECT_EQ(Count("child.Awake"), 0);
        EXPECT_EQ(Count("child.OnDisable"), 0);
        EXPECT_EQ(Count("child.OnDestroy"), 0) << "a component that never woke is not torn down";
        EXPECT_EQ(Count("parent.OnDestroy"), c.destroyParent ? 1 : 0);
    }
}

TEST_F(LifecycleOrderTest, ADuplicateRemovingItselfInAwakeDuringALoadIsGoneBeforeTheNextFrame) {
    Scene* scene = harness->LoadScene("Edges");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Find("Quitter"), nullptr) << "gone at the frame boundary that completed the load";
    EXPECT_EQ(Count("Quitter.Awake"), 1);
    // It woke, so it is also torn down, unlike a component that never did.
    EXPECT_EQ(Count("Quitter.OnDestroy"), 1);
    EXPECT_NE(scene->Find("Spawner"), nullptr);
    harness->Step();
    EXPECT_EQ(Count("Quitter.Start"), 0);
    EXPECT_EQ(Count("Spawner.Start"), 1);
}

TEST_F(LifecycleOrderTest, ADestroyAskedForInOnDestroyAtTheFrameEndHappensInTheSameBoundary) {
    class Chain : public Behaviour {
    public:
        Ref<SceneObject> next;
        void OnDestroy() override {
            Journal().push_back(Object()->Name() + ".OnDestroy");
            // Asks for the next destroy while the current one is being carried out. The check ends
            // the chain at B, whose next was never set.
            if (next) Destroy(next.Get());
        }
    };
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>();
    Ref<SceneObject> rb = b;
    harness->Step();
    Destroy(a);
    // One step for both: B is asked for while A is torn down, so the end-of-frame work has to go
    // on past what was queued when it began.
    harness->Step();
    EXPECT_FALSE(rb);
    EXPECT_THAT(Journal(), ElementsAre("A.OnDestroy", "B.OnDestroy"));
}

TEST_F(LifecycleOrderTest, AScheduledActionCancelledBeforeItIsDueNeverRuns) {
    struct Case {
        const char* what;
        std::function<Subscription(Runtime&, std::function<void()>)> schedule;
        // Must be lower than the number of frames to the due time, or the action would run before
        // it is cancelled: due after 3, cancelled after 1.
        int framesBeforeCancel;
    };
    const Case cases[] = {
        {"frame action", [](Runtime& rt, std::function<void()> fn) { return rt.AfterFrames(3, std::move(fn)); }, 1},
        {"frame action due next frame", [](Runtime& rt, std::function<void()> fn) { return rt.AfterFrames(1, std::move(fn)); }, 0},
        {"timer", [](Runtime& rt, std::function<void()> fn) { return rt.AfterSeconds(0.1, std::move(fn)); }, 2},
        {"end-of-frame waiter", [](Runtime& rt, std::function<void()> fn) { return rt.AtEndOfFrame(std::move(fn)); }, 0},
        {"watcher", [](Runtime& rt, std::function<void()> fn) { return rt.AddWatcher(std::move(fn)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        Subscription s = c.schedule(Rt(), [&] { ++runs; });
        harness->Step(c.framesBeforeCancel);
        s.Dispose();
        harness->Step(20);
        EXPECT_EQ(runs, 0);
    }
}

// Scheduled calls share one pool of waiting places: a call that has run frees its place for the next one asked
// for, and the handle of the call that ran must not reach the newcomer.
TEST_F(LifecycleOrderTest, AStaleHandleOfACallThatRanLeavesTheCallArmedInItsPlaceAlone) {
    struct Case {
        const char* what;
        std::function<Subscription(Runtime&, std::function<void()>)> first, second;
    };
    // Zero seconds makes it due in the next frame, not at once.
    auto timer = [](Runtime& rt, std::function<void()> fn) { return rt.AfterSeconds(0, std::move(fn)); };
    auto frames = [](Runtime& rt, std::function<void()> fn) { return rt.AfterFrames(1, std::move(fn)); };
    const Case cases[] = {
        {"timer after timer", timer, timer},
        {"frame action after frame action", frames, frames},
        {"timer after frame action", frames, timer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        // Declared before the first call, whose body fills it in.
        Subscription second;
        // The first call arms the second while it runs. In the mixed case a frame action arms a
        // timer, and timers come later in the same frame, yet the second must still wait: starting
        // from frame 0, the entries are first@1, bystander, second@2.
        Subscription first = c.first(Rt(), [&] {
            Journal().push_back("first@" + std::to_string(Rt().FrameCount()));
            second = c.second(Rt(), [&] { Journal().push_back("second@" + std::to_string(Rt().FrameCount())); });
        });
        Subscription bystander = Rt().AfterSeconds(0, [&] { Journal().push_back("bystander"); });
        const long from = Rt().FrameCount();
        harness->Step();
        EXPECT_TRUE(first.IsDisposed()) << "a call's handle ends once it ran";
        EXPECT_FALSE(second.IsDisposed());
        // The second call may now sit in the place the first one had. A handle that knew only the
        // place would cancel it here.
        first.Dispose();
        harness->Step(3);
        EXPECT_THAT(Journal(), ElementsAre("first@" + std::to_string(from + 1), "bystander",
                                           "second@" + std::to_string(from + 2)))
            << "armed from inside a call, the second waits for the next frame and runs once";
    }
}

TEST_F(LifecycleOrderTest, AWatcherCancelledByAnotherWatcherInTheSamePhaseDoesNotRun) {
    int runs = 0;
    Subscription second;
    // Watchers run in the order they were added, so this one disposes the other before its turn,
    // from the first frame on. In later frames it disposes a handle that is already disposed,
    // which changes nothing.
    Subscription first = Rt().AddWatcher([&] { second.Dispose(); });
    second = Rt().AddWatcher([&] { ++runs; });
    harness->Step(3);
    EXPECT_EQ(runs, 0);
    first.Dispose();
}

// The adding watcher runs in its place in the list while the list grows: it must still own its state afterwards.
TEST_F(LifecycleOrderTest, WatchersAddedByAWatcherRunFromTheNextFrameOn) {
    int added = 0;
    std::vector<Subscription> handles;
    handles.push_back(Rt().AddWatcher([&, runs = 0]() mutable {
        if (runs++ == 0)
            for (int i = 0; i < 64; ++i) handles.push_back(Rt().AddWatcher([&] { ++added; }));
        // Reads the counter after the 64 additions: it is stored inside this callable, so a wrong
        // number here would mean the growing list had moved it away while it ran.
        Journal().push_back("adder run " + std::to_string(runs));
    }));
    harness->Step();
    EXPECT_EQ(added, 0);
    harness->Step();
    EXPECT_EQ(added, 64);
    EXPECT_THAT(Journal(), ElementsAre("adder run 1", "adder run 2"));
    for (auto& h : handles) h.Dispose();
}

TEST_F(LifecycleOrderTest, AnObjectDestroyedByAnEarlierStartInTheSamePassNeverStarts) {
    class Remover : public Behaviour {
    public:
        Ref<SceneObject> victim;
        // Deferred, so the victim still exists when the start pass reaches it and has to be passed
        // over as one marked for removal.
        void Start() override { Destroy(victim.Get()); }
    };
    Remover* remover = SceneObject::Create("Remover")->AddComponent<Remover>();
    SceneObject* victim = SceneObject::Create("Victim");
    Labelled<Probe>(victim, "victim");  // created after the remover, so it starts after it
    remover->victim = victim;
    Ref<SceneObject> gone = victim;
    harness->Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(Count("victim.Start"), 0);
    EXPECT_EQ(Count("victim.OnDestroy"), 1);
}

TEST_F(LifecycleOrderTest, AnAwakeThatHidesOrRemovesItsOwnObjectStopsTheRestOfItsCreationCalls) {
    class Hider : public Probe {
    public:
        bool destroy = false;
        // The base call comes first so that the entry is written. DestroyNow removes the very
        // component whose Awake is running, so no member may be used after it.
        void Awake() override {
            Probe::Awake();
            if (destroy)
                DestroyNow(Object());
            else
                Object()->SetActive(false);
        }
    };
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys its object" : "deactivates its object");
        Journal().clear();
        SceneObject* o = SceneObject::Create("Hider");
        // Inactive while the flags are set: on an active object Awake would run inside
        // AddComponent, before destroy has its value.
        o->SetActive(false);
        auto* h = o->AddComponent<Hider>();
        h->recordTicks = false;
        h->destroy = destroy;
        o->SetActive(true);
        harness->Step();
        EXPECT_EQ(Count("Hider.Awake"), 1);
        EXPECT_EQ(Count("Hider.OnEnable"), 0);
        EXPECT_EQ(Count("Hider.Start"), 0);
        // Object and component are gone, so neither pointer may be used again.
        if (destroy) continue;
        // Awake is not run a second time, so it can't hide the object again.
        o->SetActive(true);
        harness->Step();
        EXPECT_EQ(Count("Hider.OnEnable"), 1) << "shown again, it carries on where it stopped";
        EXPECT_EQ(Count("Hider.Start"), 1);
        EXPECT_EQ(Count("Hider.Awake"), 1);
        DestroyNow(o);
    }
}

TEST_F(LifecycleOrderTest, AnObjectCreatedUnderAnInactiveParentWaitsForItsParent) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child", parent);
    Labelled<Probe>(child, "child");
    harness->Step();
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(Count("child.Awake"), 0);
    parent->SetActive(true);
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre("child.Awake", "child.OnEnable", "child.Start"));
}

TEST_F(LifecycleOrderTest, SubscriptionsBoundToAComponentEndWhenItOrItsObjectIsDestroyed) {
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        SceneObject* o = SceneObject::Create("Owner");
        Probe* p = Labelled<Probe>(o, "owner");
        Subject<int> s;
        int seen = 0;
        s.Subscribe([&](int) { ++seen; }).AddTo(p);
        s.OnNext(1);
        if (wholeObject)
            Destroy(o);
        else
            Destroy(p);
        // Both destroys are deferred; the subscription ends when they are carried out in this
        // step.
        harness->Step();
        s.OnNext(2);
        EXPECT_EQ(seen, 1);
        // The subject has dropped the observer, not just kept it silent.
        EXPECT_FALSE(s.HasObservers());
    }
}

TEST_F(LifecycleOrderTest, ReparentingAcrossAnInactiveParentSwitchesTheEnableCalls) {
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    SceneObject* shown = SceneObject::Create("Shown");
    SceneObject* mover = SceneObject::Create("Mover", hidden);
    Labelled<Probe>(mover, "mover");
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre());
    // First time active, so the creation calls run inside SetParent; Start is not listed, as no
    // frame passes.
    mover->SetParent(shown);
    EXPECT_THAT(Journal(), ElementsAre("mover.Awake", "mover.OnEnable"));
    Journal().clear();
    mover->SetParent(nullptr);  // active to active: nothing to call
    EXPECT_THAT(Journal(), ElementsAre());
    // It has woken before and stays alive, so only OnDisable is due.
    mover->SetParent(hidden);
    EXPECT_THAT(Journal(), ElementsAre("mover.OnDisable"));
}

}  // namespace
