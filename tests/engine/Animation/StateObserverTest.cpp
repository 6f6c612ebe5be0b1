// Which observers hear the animator: only enabled ones, and only of the states they watch.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/Animation/AnimatorStateObserver.h"

using namespace AnimTest;
using Engine::AnimatorStateObserver;

namespace {

class AnimObserverTest : public AnimatorTest {
protected:
    // A one-shot "Intro" (0.25 s) that goes on to a looping "Idle".
    void IntroThenIdle() {
        Layer().states = {StateOf("Intro", AddClip(SlideClip(0.25f, false))), StateOf("Idle", AddClip(SlideClip(1, true)))};
        Layer().transitions = {Link("Intro", "Idle", {}, 1.0f)};
    }
    // Logs live in a std::list because its elements stay put as it grows. The returned reference
    // and the pointer held by both subscriptions stay valid when a second call adds another log; a
    // vector could move them.
    std::vector<std::string>& Watch(AnimatorStateObserver* observer) {
        logs.emplace_back();
        std::vector<std::string>* log = &logs.back();
        // Any state other than Intro is logged as Idle, so this helper only suits a graph of these
        // two states.
        auto name = [](const AnimatorStateObserver::StateEvent& e) { return e.info.IsName("Intro") ? "Intro" : "Idle"; };
        observer->OnStateEnterAsObservable().Subscribe([log, name](const auto& e) { log->push_back(std::string("enter ") + name(e)); });
        observer->OnStateExitAsObservable().Subscribe([log, name](const auto& e) { log->push_back(std::string("exit ") + name(e)); });
        return *log;
    }
    std::list<std::vector<std::string>> logs;
};

TEST_F(AnimObserverTest, AnObserverListingStatesHearsOnlyThose) {
    IntroThenIdle();
    Start();
    auto* all = rig->AddComponent<AnimatorStateObserver>();
    auto* idleOnly = rig->AddComponent<AnimatorStateObserver>();
    idleOnly->SetStates({"Idle"});
    auto& allLog = Watch(all);
    auto& idleLog = Watch(idleOnly);
    // Eight steps have to run past the end of the 0.25 s Intro, or neither log would hold "enter
    // Idle".
    h.Step(8);
    EXPECT_EQ(allLog, (std::vector<std::string>{"enter Intro", "exit Intro", "enter Idle"}));
    EXPECT_EQ(idleLog, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(AnimObserverTest, ADisabledObserverHearsNothingUntilEnabledAgain) {
    IntroThenIdle();
    Start();
    auto* observer = rig->AddComponent<AnimatorStateObserver>();
    auto& log = Watch(observer);
    observer->SetEnabled(false);
    h.Step(8);
    EXPECT_TRUE(log.empty());
    observer->SetEnabled(true);
    animator->Play("Intro");
    h.Step();
    // The change from Intro to Idle took place while the observer was off and is not replayed. The
    // first entry is therefore the exit from Idle, which also shows that the animator moved on
    // unheard.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Intro"}));
}

}  // namespace
