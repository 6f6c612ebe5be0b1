// Scheduled tweens through the frame loop: timing, delay, time scale, kill, targets, loops and values.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Testing/Harness.h"
#include "engine/Core/IAlphaTarget.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Runs tweens on a scene object through a stepped frame loop and checks positions, callbacks and
// handle state between steps. The fixture supplies the harness, one cube and a shared completion
// counter; the default harness advances 1/60 s a frame, so 60 steps make a second. Tweens are
// created first and take effect only as the harness steps, except that Kill with completion
// applies the end value at once. FakeAlpha is both a component and an alpha target, so fades have
// something to write to and an object to belong to.
class FakeAlpha final : public Component, public IAlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

// Compares axis by axis, so a failure shows which one is off. Exact landings are checked with
// EXPECT_EQ instead, because this tolerance would hide a near miss.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    // Declared first so that it is constructed before the cube and destroyed after the other
    // members.
    Testing::Harness h;
    SceneObject* cube = SceneObject::Create("Cube");
    Transform& tf = cube->GetTransform();
    int completions = 0;
    // Captures the fixture, so one callback can be handed to several tweens and completions then
    // counts them together.
    std::function<void()> countCompletion = [this] { ++completions; };
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAtTheDurationAndCompletesOnceInThatFrame) {
    const Vector3 end(3.3f, -2.1f, 5.7f);
    tf.SetPosition({0.1f, 0.2f, 0.3f});
    Tween t = Tweens::Move(tf, end, 1.0f).SetEase(Ease::Linear).OnComplete(countCompletion);

    // Half of the 60 frames, so each axis is at the mean of start and end: x is (0.1 + 3.3) / 2 =
    // 1.7.
    h.Step(30);
    ExpectVec(tf.Position(), {1.7f, -0.95f, 3.0f}, 1e-3f);
    // Frame 59 is the last one before the end, where the tween must still be running.
    h.Step(29);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(tf.Position(), end);
    EXPECT_TRUE(t.IsActive());

    h.Step(1);
    // Exact equality is intended: the last frame has to write the end value itself, not an
    // interpolation that rounds close to it.
    EXPECT_EQ(tf.Position(), end);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    h.Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DurationsEndOnTimeAtOtherFrameRates) {
    // 0.02f is a hair under 0.02: fifty of them sum to just below one second.
    Testing::HarnessOptions options;
    options.frameTime = 0.02;
    Testing::Harness slow(options);
    // Create takes no runtime, yet slow.Step moves this object, so it belongs to the harness built
    // last and not to the fixture's.
    auto* o = SceneObject::Create("Slow");
    Tweens::MoveX(o->GetTransform(), 1.0f, 1.0f).OnComplete(countCompletion);
    // 49 frames of 0.02 s are 0.98 s, so the tween may finish only on the next one.
    slow.Step(49);
    EXPECT_EQ(completions, 0);
    slow.Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->GetTransform().Position().x, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenTheTweenBegins) {
    Tween t = Tweens::MoveX(tf, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(countCompletion);
    // 15 frames are 0.25 s, half of the delay.
    h.Step(15);
    EXPECT_EQ(tf.Position().x, 0.0f);
    EXPECT_TRUE(t.IsActive());
    tf.SetPosition({2, 0, 0});  // moved by something else while the tween waits
    // The delay ends here, and the start is read as 2, not the 0 that held when the tween was
    // created.
    h.Step(15);
    EXPECT_NEAR(tf.Position().x, 2.0f, 1e-4f);
    // Half a second into the move from 2 to 4 gives 3.
    h.Step(30);
    EXPECT_NEAR(tf.Position().x, 3.0f, 1e-3f);
    h.Step(29);
    EXPECT_EQ(completions, 0);
    h.Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tf.Position().x, 4.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensAndTheirDelays) {
    Tweens::MoveX(tf, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(countCompletion);
    float delayedValue = -1;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { delayedValue = v; }).SetDelay(0.25f);
    // 12 frames are 0.2 s, which leaves the second tween 0.05 s short of the end of its delay.
    h.Step(12);
    const float frozenAt = tf.Position().x;
    h.GetRuntime().SetTimeScale(0);
    h.Step(120);
    EXPECT_EQ(tf.Position().x, frozenAt);
    EXPECT_EQ(delayedValue, -1.0f);
    EXPECT_EQ(completions, 0);
    h.GetRuntime().SetTimeScale(2);
    // 24 frames at double speed add 0.8 s to the 0.2 s already run, which is exactly the one
    // second the move needs. The delayed value needs 0.75 s and is done as well.
    h.Step(24);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(delayedValue, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEndOnce) {
    Tween stopped = Tweens::MoveX(tf, 10.0f, 1.0f).OnComplete(countCompletion);
    h.Step(30);
    const float x = tf.Position().x;
    // Without an argument Kill leaves the value where it is and does not run the completion
    // callback.
    stopped.Kill();
    h.Step(60);
    EXPECT_EQ(tf.Position().x, x);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stopped.IsActive());

    Tween completed = Tweens::MoveY(tf, 5.0f, 1.0f).OnComplete(countCompletion);
    h.Step(10);
    completed.Kill(true);
    EXPECT_EQ(tf.Position().y, 5.0f);
    EXPECT_EQ(completions, 1);
    // Both handles are finished by now, one completed and one stopped, so asking for completion
    // again must change nothing and call nothing.
    completed.Kill(true);
    stopped.Kill(true);
    h.Step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayEndsStillLandsOnTheEnd) {
    tf.SetPosition({1, 0, 0});
    Tween t = Tweens::MoveX(tf, 2.0f, 1.0f).SetDelay(5.0f).SetRelative().OnComplete(countCompletion);
    h.Step(1);
    // The tween is one frame into a 5 s delay and has not begun, so the kill has to take the start
    // itself before adding the offset: 1 + 2 = 3.
    t.Kill(true);
    EXPECT_EQ(tf.Position().x, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfThatObjectAndNoOthers) {
    auto* fader = cube->AddComponent<FakeAlpha>();
    auto* other = SceneObject::Create("Other");
    float value = 0;
    std::vector<std::string> done;
    Tweens::Move(tf, {1, 1, 1}, 1.0f).OnComplete([&] { done.push_back("move"); });
    Tweens::Scale(tf, 2.0f, 1.0f).OnComplete([&] {
        done.push_back("scale");
        Tweens::MoveZ(tf, 3.0f, 1.0f).OnComplete(countCompletion);  // a follow-up must survive the kill
    });
    Tweens::Fade(*fader, 0.0f, 1.0f).OnComplete([&] { done.push_back("fade"); });
    // A value tween has no target of its own; passing the cube as the last argument ties it to
    // that object, so the kill by target finds it.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, cube).OnComplete([&] { done.push_back("value"); });
    Tween survivor = Tweens::Move(other->GetTransform(), {5, 0, 0}, 1.0f);
    Tween unowned = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    h.Step(10);
    EXPECT_EQ(Tweens::ActiveCount(cube), 4u);

    // The result counts the four tweens that existed when the kill began. The MoveZ created by the
    // scale callback during the kill is neither counted nor ended.
    EXPECT_EQ(Tweens::Kill(cube, true), 4);
    // Completion callbacks run in the order in which the tweens were created.
    EXPECT_THAT(done, ElementsAre("move", "scale", "fade", "value"));
    EXPECT_EQ(tf.Position(), Vector3(1, 1, 1));
    EXPECT_EQ(tf.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(cube), 1u);
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_TRUE(unowned.IsActive());
    // The follow-up, the survivor and the unowned tween are left.
    EXPECT_EQ(Tweens::ActiveCount(), 3u);

    EXPECT_EQ(Tweens::Kill(cube), 1);
    // A null target matches nothing; it does not stand for the tweens without an owner.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    h.Step(60);
    EXPECT_EQ(completions, 0);
    // The follow-up was killed before any frame ran, so z keeps the 1 that the first move left.
    EXPECT_EQ(tf.Position().z, 1.0f);
    EXPECT_EQ(other->GetTransform().Position(), Vector3(5, 0, 0));
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    auto* fader = cube->AddComponent<FakeAlpha>();
    auto* owner = SceneObject::Create("Owner");
    auto* later = SceneObject::Create("Later");
    int setterCalls = 0;
    Tween move = Tweens::Move(tf, {1, 0, 0}, 1.0f).OnComplete(countCompletion);
    Tween fade = Tweens::Fade(*fader, 0.0f, 1.0f).OnComplete(countCompletion);
    Tween value = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++setterCalls; }, owner).OnComplete(countCompletion);
    Tween deferred = Tweens::Scale(later->GetTransform(), 3.0f, 1.0f).OnComplete(countCompletion);
    h.Step(5);

    // A fade hangs on the component it writes to, so removing that ends the fade while the cube's
    // move carries on.
    DestroyNow(fader);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
    DestroyNow(cube);
    DestroyNow(owner);
    Destroy(later);  // at the end of the next frame
    // Taken after the owner is gone, so any later setter call shows up as a difference.
    const int callsBefore = setterCalls;
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    move.Kill(true);  // nothing left to complete

    // Destroy waits for the end of this frame, and only then does the scale tween lose its target.
    h.Step(1);
    EXPECT_FALSE(deferred.IsActive());
    h.Step(60);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    auto* parent = SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 20, 30});
    cube->SetParent(parent, false);
    tf.SetLocalPosition({1, 2, 3});
    tf.SetLocalScale({1, 2, 3});

    Tweens::MoveX(tf, 0.0f, 0.5f);
    Tweens::LocalMoveY(tf, 0.0f, 0.5f);
    Tweens::LocalMoveZ(tf, 4.0f, 0.5f);
    Tweens::ScaleY(tf, 5.0f, 0.5f);
    h.Step(30);
    // The world x of 0 ignores the parent, while the local y of 0 and z of 4 are added to its 20
    // and 30. This works axis by axis because the parent is not rotated.
    ExpectVec(tf.Position(), {0, 20, 34});
    ExpectVec(tf.LocalScale(), {1, 5, 3});

    Tweens::LocalMove(tf, {0, 0, 0}, 0.5f);
    Tweens::ScaleX(tf, 4.0f, 0.5f);
    Tweens::ScaleZ(tf, 6.0f, 0.5f);
    h.Step(30);
    // Local zero puts the cube on its parent. The scale has been changed one axis at a time from
    // 1, 2, 3 to 4, 5, 6.
    ExpectVec(tf.Position(), {10, 20, 30});
    ExpectVec(tf.LocalScale(), {4, 5, 6});
}

TEST_F(TweenTest, RotationsSlerpInWorldOrLocalSpace) {
    auto* parent = SceneObject::Create("Parent");
    // The turned parent makes world and local rotation differ, so a tween that worked in the wrong
    // space would miss its target.
    parent->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    cube->SetParent(parent, false);

    Tweens::LocalRotate(tf, Vector3(0, 0, 90), 1.0f).SetEase(Ease::Linear);
    h.Step(30);
    EXPECT_NEAR(Math::Angle(tf.LocalRotation(), Math::Euler(0, 0, 45)), 0.0f, 0.1f);
    h.Step(30);
    EXPECT_NEAR(Math::Angle(tf.LocalRotation(), Math::Euler(0, 0, 90)), 0.0f, 0.01f);

    // Starts from the local rotation left above; the result is read in world space, with the
    // parent's turn included.
    const Quaternion world = Math::Euler(30, 0, 0);
    Tweens::Rotate(tf, world, 0.5f);
    h.Step(30);
    EXPECT_NEAR(Math::Angle(tf.Rotation(), world), 0.0f, 0.01f);
}

TEST_F(TweenTest, RelativeTweensOffsetFromTheValueAtTheirStart) {
    tf.SetPosition({2, 0, 0});
    tf.SetLocalRotation(Math::Euler(0, 0, 30));
    Tweens::Move(tf, {1, 2, 0}, 0.5f).SetRelative().SetDelay(0.25f);
    Tweens::LocalRotate(tf, Vector3(0, 0, 60), 0.5f).SetRelative();
    // The delayed move has not begun, so its offset applies to this position and ends at x = 6; a
    // start taken at creation would give 3.
    tf.SetPosition({5, 0, 0});
    // 45 frames are 0.75 s, the 0.25 s delay plus the 0.5 s move.
    h.Step(45);
    ExpectVec(tf.Position(), {6, 2, 0});
    EXPECT_NEAR(Math::Angle(tf.LocalRotation(), Math::Euler(0, 0, 90)), 0.0f, 0.01f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastCycle) {
    Tweens::MoveX(tf, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete(countCompletion);
    Tween yoyo = Tweens::MoveY(tf, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(countCompletion);
    Tween forever = Tweens::MoveZ(tf, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    h.Step(45);  // 1.5 cycles
    // The three axes meet at one half: x is halfway through its second run, while y and z are
    // halfway back.
    ExpectVec(tf.Position(), {0.5f, 0.5f, 0.5f}, 1e-3f);
    h.Step(15);  // 2 cycles
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_EQ(tf.Position().y, 0.0f);
    // At the boundary between cycles x has jumped back to the start of its third run.
    EXPECT_NEAR(tf.Position().x, 0.0f, 1e-3f);
    h.Step(30);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tf.Position().x, 1.0f);

    h.StepSeconds(100);
    EXPECT_TRUE(forever.IsActive());
    // An endless tween has no last cycle to land on; completing it puts z on the end value of 1,
    // not back at the start.
    forever.Kill(true);
    EXPECT_EQ(tf.Position().z, 1.0f);
}

TEST_F(TweenTest, TweensStartedInACompletionCallbackBeginInTheNextTweenPhase) {
    std::vector<std::string> log;
    auto frame = [&] { return std::to_string(h.GetRuntime().FrameCount()); };
    Tweens::MoveX(tf, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("done@" + frame());
        // Created while the first move is completing, so it must not advance until the next frame.
        Tweens::MoveX(tf, 3.0f, 0.5f).SetEase(Ease::Linear);
        Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { log.push_back("value@" + frame()); });
    });
    h.Step(30);
    EXPECT_EQ(tf.Position().x, 1.0f);
    // Only the completion is logged: the value tween made in that callback has not written in the
    // same frame.
    ASSERT_EQ(log.size(), 1u);
    h.Step(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "value@" + frame());
    EXPECT_NEAR(tf.Position().x, 1.0f + 2.0f / 30.0f, 1e-4f);  // the chained move starts where the first ended
}

TEST_F(TweenTest, TweensAdvanceInCreationOrder) {
    std::vector<int> order;
    float shared = 0;
    // Each callback holds its own copy of i but shares the other variables, so the last tween to
    // write in a frame decides shared.
    for (int i = 0; i < 4; ++i)
        Tweens::Value(0.0f, static_cast<float>(i), 1.0f, [&, i](float v) {
            order.push_back(i);
            shared = v;
        });
    h.Step(60);
    // The last four entries are the final frame, one from each tween.
    EXPECT_THAT(std::vector<int>(order.end() - 4, order.end()), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(shared, 3.0f);
}

TEST_F(TweenTest, ValueTweensOfEveryTypeAndACurveEase) {
    Vector3 v3{};
    Color color{};
    float curved = -1;
    Tweens::Value(Vector3(0, 0, 0), Vector3(1, 2, 3), 0.5f, [&](const Vector3& v) { v3 = v; });
    Tweens::Value(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 0.5f, [&](const Color& c) { color = c; });
    // A curve keyed over 0..2 that runs from the end value back to the start.
    Tweens::Value(10.0f, 20.0f, 1.0f, [&](float v) { curved = v; }).SetEase(AnimationCurve::Linear(0, 1, 2, 0));
    h.Step(30);
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_EQ(color, (Color{1, 0.5f, 0.25f, 1}));
    // Progress is stretched over the curve's 0 to 2 span: half way reads the curve at 1, which is
    // 0.5, giving 10 + 0.5 * 10 = 15. Read without stretching it would be 0.75 and give 17.5.
    EXPECT_NEAR(curved, 15.0f, 1e-3f);
    h.Step(30);
    // The curve ends at 0, so the tween finishes on its start value.
    EXPECT_NEAR(curved, 10.0f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFirstTweenPhase) {
    Tweens::Scale(tf, 3.0f, 0.0f).OnComplete(countCompletion);
    // Even with no duration nothing runs at creation, which leaves the caller time to attach
    // OnComplete.
    EXPECT_EQ(completions, 0);
    h.Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tf.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, FadeRequiresARuntimeObject) {
    // Implements the alpha interface without being a component, so the fade has no engine object
    // to be tied to and is refused with an exception.
    struct Loose final : IAlphaTarget {
        float Alpha() const override { return 0; }
        void SetAlpha(float) override {}
    } loose;
    EXPECT_THROW(Tweens::Fade(loose, 1.0f, 1.0f), std::invalid_argument);
}

}  // namespace
