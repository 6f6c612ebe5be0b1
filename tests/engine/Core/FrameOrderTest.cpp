// The fixed order of one frame's phases, as game code sees it from callbacks, streams, timers and tweens.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeService.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/React/React.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;
using TestSupport::Journal;
using ::testing::ElementsAre;

namespace {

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
    FrameOrderTest() : RuntimeTest(0.02) {}
};

TEST_F(FrameOrderTest, PhasesRunInTheirFixedOrderWithinOneFrame) {
    auto note = [](const char* what) { return [what](auto&&...) { Journal().push_back(what); }; };
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<Marker>();
    harness->Step();  // past the first frame's start pass
    Journal().clear();

    Rt().FixedUpdateStream().Subscribe(note("fixed stream"));
    Rt().UpdateStream().Subscribe(note("update stream"));
    Rt().LateUpdateStream().Subscribe(note("late stream"));
    Rt().AddWatcher(note("watcher"));
    Rt().AfterFrames(1, note("frame action"));
    Rt().AfterSeconds(0.01, note("timer"));
    Tweens::Value(0.0f, 1.0f, 1.0f, note("tween"));
    Rt().AtEndOfFrame(note("end of frame"));
    Destroy(doomed);
    harness->Step();
    EXPECT_THAT(Journal(), ElementsAre("FixedUpdate", "fixed stream", "Update", "update stream", "watcher", "frame action",
                                       "timer", "tween", "LateUpdate", "late stream", "end of frame", "OnDestroy"));
}

TEST_F(FrameOrderTest, UpdateSeesTheTweenValueOfTheFrameBeforeAndLateUpdateThisFramesValue) {
    auto* m = SceneObject::Create("Moving")->AddComponent<Marker>();
    Tweens::MoveX(m->GetTransform(), 1.0f, 0.1f).SetEase(Ease::Linear);
    harness->Step(6);
    // Tweens advance after the update phase and before the late phase.
    ASSERT_EQ(m->seenInUpdate.size(), 6u);
    const float step[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m->seenInUpdate[i], step[i], 1e-4f);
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

// Writes the frame phase it is called in to the journal.
class PhaseSpy final : public RuntimeService {
public:
    explicit PhaseSpy(Runtime&) {}
    ServiceOrder Order() const override { return ServiceOrder::Idle; }
    void OnPhase(FramePhase phase, float) override {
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
    EXPECT_THAT(Journal(), ElementsAre("input phase", "Start", "FixedUpdate", "Update", "tween phase", "animation phase",
                                       "LateUpdate", "effects phase", "end of frame"))
        << "a headless frame draws nothing";
}

}  // namespace
