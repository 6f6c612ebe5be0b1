// Clip events: once per pass at their time, with their arguments, to every receiver on the animator's object.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;

namespace {

// Steps an animator over clips that carry events and counts the calls that reach receivers on the
// same object. Each test fills the layer's states, calls Start, adds its receivers and then steps
// the harness. A frame fires the events in the half-open span from its old time to its new one, so
// an event exactly at the end of a frame waits for the next. The step counts are chosen to stop
// right at that edge.
class AnimEventTest : public AnimatorTest {
protected:
    // The clip is 1 s long, so 0.5 is both the event's time in seconds and half a pass. The
    // fixture keeps ownership; the returned pointer is valid for the length of the test.
    AnimationClip* ClipWithEventAtHalf(bool loop) {
        auto clip = SlideClip(1, loop);
        AnimationClip::Event e;
        e.time = 0.5f;
        e.name = "Hit";
        e.stringValue = "left";
        e.floatValue = 2.5f;
        e.intValue = 7;
        clip->AddEvent(e);
        return AddClip(std::move(clip));
    }
};

TEST_F(AnimEventTest, AnEventAtHalfALoopingClipFiresOncePerPass) {
    Layer().states = {StateOf("Loop", ClipWithEventAtHalf(true))};
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step(8);  // [0, 0.5): not yet
    EXPECT_TRUE(recorder->calls.empty());
    // The ninth frame covers [0.5, 0.5625), which includes the event.
    h.Step();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].name, "Hit");
    EXPECT_EQ(recorder->calls[0].arg.stringValue, "left");
    EXPECT_FLOAT_EQ(recorder->calls[0].arg.floatValue, 2.5f);
    EXPECT_EQ(recorder->calls[0].arg.intValue, 7);
    h.Step(15);  // through 1.5 exclusive
    EXPECT_EQ(recorder->calls.size(), 1u);
    h.Step();
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimEventTest, AFastStepOverSeveralPassesFiresOnceForEachPass) {
    Layer().states = {StateOf("Loop", ClipWithEventAtHalf(true))};
    // A frame advances 40 / 16 = 2.5 passes, so the events due lie at 0.5 and 1.5 in the first
    // frame and at 2.5, 3.5 and 4.5 in the second.
    Layer().states[0].speed = 40;  // 2.5 passes a frame
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step(2);  // [0, 5): passes 0 to 4
    EXPECT_EQ(recorder->calls.size(), 5u);
}

TEST_F(AnimEventTest, AOneShotClipFiresItsEventOnceAndAgainWhenReplayed) {
    Layer().states = {StateOf("Once", ClipWithEventAtHalf(false))};
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    auto* second = rig->AddComponent<EventRecorder>();
    // 40 frames are 2.5 s. The state's time runs on past the clip's end, but a clip that does not
    // loop has no further pass to fire in.
    h.Step(40);
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
    animator->Play("Once");
    // Play starts the state again from 0, and ten frames take it to 0.625, past the event.
    h.Step(10);
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimEventTest, AnEventAtTheStartFiresOnEntry) {
    auto clip = SlideClip(1, true);
    AnimationClip::Event e;
    e.name = "Begin";
    clip->AddEvent(e);
    Layer().states = {StateOf("Loop", AddClip(std::move(clip)))};
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step();
    EXPECT_EQ(recorder->calls.size(), 1u);
    // These frames end at exactly 1.0, which is left out of the span; the frame after them starts
    // there and fires the second pass.
    h.Step(15);
    EXPECT_EQ(recorder->calls.size(), 1u);
    h.Step();
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(AnimEventTest, AReceiverThatDestroysTheRigStopsTheRestOfTheFrame) {
    struct Destroyer final : Engine::Component, Engine::IAnimationEventReceiver {
        void SendEvent(const std::string&, const Engine::AnimationEventArg&) override {
            ++calls;
            // The receiver is a component of the object it destroys, so it touches no member after
            // this call.
            Engine::DestroyNow(Object());
        }
        int calls = 0;
    };
    Layer().states = {StateOf("Loop", ClipWithEventAtHalf(true))};
    Layer().states[0].speed = 40;
    Start();
    rig->AddComponent<Destroyer>();
    h.Step(2);  // five events fall due; the first destroys the animator with its object
    // The fixture's rig and animator pointers dangle by now, so the check asks the runtime
    // instead: both frames ran to their end.
    EXPECT_EQ(h.GetRuntime().FrameCount(), 2);
}

}  // namespace
