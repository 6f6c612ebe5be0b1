// The fixed order of one frame's phases, as game code sees it from callbacks, streams, timers and tweens.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeService.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/React/React.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;
using TestSupport::Journal;
using ::testing::ElementsAre;

namespace {

// Writes the plain callback name to the shared journal, without the object's name, and samples its
// world x in both Update and LateUpdate. The two vectors grow side by side, so the same index in
// each belongs to the same frame and a test can compare what the two phases saw.
class Marker : public Behaviour {
public:
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override {
        Journal().push_back("Update");
        seenInUpdate.push_back(GetTransform().Position().x);
    }
    void LateUpdate() override {
        Journal().push_back("LateUpdate");
        seenInLate.push_back(GetTransform().Position().x);
    }
    void OnDestroy() override { Journal().push_back("OnDestroy"); }
    std::vector<float> seenInUpdate, seenInLate;
};

// Frames of exactly one physics step.
class FrameOrderTest : public TestSupport::RuntimeTest {
protected:
    // With 0.02 s to a frame, a 0.01 s timer is due in the next frame and a 0.1 s tween lasts
    // five.
    FrameOrderTest() : RuntimeTest(0.02) {}
};

TEST_F(FrameOrderTest, PhasesRunInTheirFixedOrderWithinOneFrame) {
    // Takes and ignores whatever arguments it is called with, so one helper fits streams, tweens
    // and actions without arguments alike.
    auto note = [](const char* what) { return [what](auto&&...) { Journal().push_back(what); }; };
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<Marker>();
    harness->Step();  // past the first frame's start pass
    Journal().clear();

    // The returned handles are dropped and the callbacks still run, so letting go of a handle does
    // not cancel. The late stream is subscribed before the watcher yet noted after the tween: the
    // phase decides the order, not the order of these calls.
    Rt().FixedUpdateStream().Subscribe(note("fixed stream"));
    Rt().UpdateStream().Subscribe(note("update stream"));
    Rt().LateUpdateStream().Subscribe(note("late stream"));
    Rt().AddWatcher(note("watcher"));
    Rt().AfterFrames(1, note("frame action"));
    Rt().AfterSeconds(0.01, note("timer"));
    // One second long, so it is still running after the step and notes itself once in it.
    Tweens::Value(0.0f, 1.0f, 1.0f, note("tween"));
    Rt().AtEndOfFrame(note("end of frame"));
    // Deferred: the object still gets its three callbacks in the coming frame, and its OnDestroy
    // is the last entry, after the end-of-frame waiter.
    Destroy(doomed);
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre("FixedUpdate", "fixed stream", "Update", "update stream", "watcher", "frame action",
                                       "timer", "tween", "LateUpdate", "late stream", "end of frame", "OnDestroy"));
}

TEST_F(FrameOrderTest, UpdateSeesTheTweenValueOfTheFrameBeforeAndLateUpdateThisFramesValue) {
    auto* m = SceneObject::Create("Moving")->AddComponent<Marker>();
    Tweens::MoveX(m->GetTransform(), 1.0f, 0.1f).SetEase(Ease::Linear);
    // Five frames finish the tween, since 0.02 / 0.1 adds 0.2 a frame; the sixth shows that the
    // end value holds.
    harness->Step(6);
    // Tweens advance after the update phase and before the late phase.
    ASSERT_EQ(m->seenInUpdate.size(), 6u);
    const float step[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m->seenInUpdate[i], step[i], 1e-4f);
        // Update in frame i sees step[i] and LateUpdate the next value: 0 and 0.2 in the first
        // frame, 0.8 and 1 in the fifth. For i = 5 there is no step[6], so the resting value 1 is
        // used.
        EXPECT_NEAR(m->seenInLate[i], i < 5 ? step[i + 1] : 1.0f, 1e-4f);
    }
}

TEST_F(FrameOrderTest, AStartedComponentRunsItsFirstUpdateInTheSameFrameAsItsStart) {
    class Starter : public Behaviour {
    public:
        void Start() override { Journal().push_back("Start@" + std::to_string(Runtime::Require().FrameCount())); }
        void Update() override { Journal().push_back("Update@" + std::to_string(Runtime::Require().FrameCount())); }
    };
    SceneObject::Create("S")->AddComponent<Starter>();
    harness->Step(2);
    EXPECT_THAT(Journal(), ElementsAre("Start@1", "Update@1", "Update@2"));
}

// Calls `act` once, from the named per-frame callback of the frame it is armed in.
class Meddler : public Behaviour {
public:
    std::string phase;
    std::function<void()> act;
    void FixedUpdate() override { Run("FixedUpdate"); }
    void Update() override { Run("Update"); }
    void LateUpdate() override { Run("LateUpdate"); }

private:
    void Run(const char* now) {
        if (phase != now || !act) return;
        // The function is moved to a local and the member emptied before the call, because the
        // action may destroy this very component: the running function must not live in it. A
        // moved-from std::function has an unspecified value, so the explicit nullptr is what makes
        // the check above hold on later calls.
        auto once = std::move(act);
        act = nullptr;
        once();
    }
};

int Count(const std::string& entry) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry)); }

TEST_F(FrameOrderTest, AComponentAnEarlierOneRemovesOrSwitchesOffMidPhaseIsSkippedFromThere) {
    struct Case {
        const char* what;
        std::function<void(Ref<Meddler>, Ref<TestSupport::Probe>)> act;
        int victimCalls;     // in the phase of the meddling
        int victimCallsNext;  // in the same phase of the next frame
    };
    // A deferred destroy gives 1, 0, since the victim lives to the end of that frame. When the
    // meddler removes itself, the walk through the list must still reach the victim: 1, 1.
    const Case cases[] = {
        {"object destroyed now", [](auto, auto v) { DestroyNow(v->Object()); }, 0, 0},
        {"component destroyed now", [](auto, auto v) { DestroyNow(v.Get()); }, 0, 0},
        {"disabled", [](auto, auto v) { v->SetEnabled(false); }, 0, 0},
        {"object hidden", [](auto, auto v) { v->Object()->SetActive(false); }, 0, 0},
        // The freed slots go to the newcomer's object and components: the old handle must not find them.
        {"destroyed now, slots reused",
         [](auto, auto v) {
             DestroyNow(v->Object());
             SceneObject::Create("Newcomer")->AddComponent<TestSupport::Probe>();
         },
         0, 0},
        {"destroyed at the end of the frame", [](auto, auto v) { Destroy(v->Object()); }, 1, 0},
        {"the meddler destroys itself", [](auto m, auto) { DestroyNow(m->Object()); }, 1, 1},
    };
    for (const char* phase : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " in " << phase);
            // Creation order is start order is list order: meddler, victim, bystander.
            Ref<Meddler> meddler = SceneObject::Create("Meddler")->AddComponent<Meddler>();
            Ref<TestSupport::Probe> victim = SceneObject::Create("Victim")->AddComponent<TestSupport::Probe>();
            SceneObject::Create("Bystander")->AddComponent<TestSupport::Probe>();
            harness->Step();
            Journal().clear();
            meddler->phase = phase;
            // Copies the case's action, since Run uses it up and the same case is armed again for
            // the other phases.
            meddler->act = [act = c.act, meddler, victim] { act(meddler, victim); };
            harness->Step();
            EXPECT_EQ(Count(std::string("Victim.") + phase), c.victimCalls);
            EXPECT_EQ(Count(std::string("Bystander.") + phase), 1) << "the rest of the list still runs";
            EXPECT_EQ(Count(std::string("Newcomer.") + phase), 0) << "a component made mid-frame waits for its start";
            Journal().clear();
            harness->Step();
            EXPECT_EQ(Count(std::string("Victim.") + phase), c.victimCallsNext);
            // The names are used again in the next round, so whatever is still there goes first;
            // Find gives null for those the case already removed.
            for (const char* name : {"Meddler", "Victim", "Bystander", "Newcomer"})
                if (SceneObject* o = Rt().ActiveScene()->Find(name)) DestroyNow(o);
        }
    }
}

// Writes the frame phase it is called in to the journal.
class PhaseSpy final : public RuntimeService {
public:
    explicit PhaseSpy(Runtime&) {}
    ServiceOrder Order() const override { return ServiceOrder::Idle; }
    void OnPhase(FramePhase phase, float) override {
        // Indexed by the phase's integer value, so the names must stay in the enum's order and a
        // new phase needs a name here.
        static const char* names[] = {"input phase", "tween phase", "animation phase", "effects phase", "draw phase"};
        Journal().push_back(names[static_cast<int>(phase)]);
    }
};

TEST_F(FrameOrderTest, ServicePhasesSitBetweenTheComponentCallbacks) {
    class Full : public Behaviour {
    public:
        void Start() override { Journal().push_back("Start"); }
        void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
        void Update() override { Journal().push_back("Update"); }
        void LateUpdate() override { Journal().push_back("LateUpdate"); }
    };
    Rt().Service<PhaseSpy>();
    SceneObject::Create("Full")->AddComponent<Full>();
    Rt().AtEndOfFrame([] { Journal().push_back("end of frame"); });
    harness->Step();
    // Input comes before even the start pass, and effects run between LateUpdate and the
    // end-of-frame waiters.
    EXPECT_THAT(Journal(), ElementsAre("input phase", "Start", "FixedUpdate", "Update", "tween phase", "animation phase",
                                       "LateUpdate", "effects phase", "end of frame"))
        << "a headless frame draws nothing";
}

}  // namespace
