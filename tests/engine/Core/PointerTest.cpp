/*
 * Checks that queued pointer events take effect when their frame begins and that code running in
 * the frame sees the result. One test scripts a drag through the harness and samples the pointer
 * from a component's Update; the other drives a Pointer directly, without a runtime. Pressed and
 * released last for a single frame, while held and position persist until a later event changes
 * them.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "../Support/Fixture.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Pointer.h"

using namespace Engine;

namespace {

class PointerTest : public TestSupport::RuntimeTest {};

TEST_F(PointerTest, ScriptedDragIsSeenFrameByFrameByUpdate) {
    struct Sample {
        long frame;
        bool pressed, released, held;
        Vector2 pos;
    };
    class Reader : public Behaviour {
    public:
        std::vector<Sample> samples;
        void Update() override {
            const Pointer& p = Runtime::Require().Input();
            samples.push_back({Runtime::Require().FrameCount(), p.PressedThisFrame(), p.ReleasedThisFrame(), p.Held(), p.Position()});
        }
    };
    auto* reader = SceneObject::Create("Reader")->AddComponent<Reader>();
    // The press lands in frame 3 at the start point, two moves follow in frames 4 and 5 at x = 200
    // and 300, and the release comes in frame 6. The reader exists before the first Step, so
    // samples[i] belongs to frame i + 1.
    harness->DragAt(3, {100, 200}, {300, 200}, 2);
    harness->Step(6);
    ASSERT_EQ(reader->samples.size(), 6u);
    const auto& s = reader->samples;
    EXPECT_FALSE(s[1].held);
    EXPECT_TRUE(s[2].pressed && s[2].held);
    EXPECT_EQ(s[2].pos, Vector2(100, 200));
    EXPECT_FALSE(s[3].pressed);
    EXPECT_EQ(s[3].pos, Vector2(200, 200));
    EXPECT_EQ(s[4].pos, Vector2(300, 200));
    EXPECT_TRUE(s[5].released && !s[5].held);
    EXPECT_EQ(s[5].frame, 6);
}

}  // namespace

// Scripts may list events in any order: what a frame sees depends on the frames and, within one frame, on
// the order the events were queued in.
TEST(PointerQueue, EventsApplyByFrameWhateverOrderTheyWereQueuedIn) {
    using Type = Pointer::EventType;
    struct Case {
        const char* what;
        std::vector<Pointer::Event> queued;
        // Per frame 1..3: pressed, released, held, x.
        std::vector<std::tuple<bool, bool, bool, float>> seen;
    };
    // In the second case frame 2 gets a press at 20 and a release at 21: both edges read true,
    // held is already false and x is 21. Frame 3 has no events, so the edges clear and x stays.
    const Case cases[] = {
        {"reversed",
         {{3, Type::Release, {30, 0}}, {2, Type::Move, {20, 0}}, {1, Type::Press, {10, 0}}},
         {{true, false, true, 10}, {false, false, true, 20}, {false, true, false, 30}}},
        {"press and release of one frame keep their order",
         {{2, Type::Press, {20, 0}}, {2, Type::Release, {21, 0}}, {1, Type::Move, {10, 0}}},
         {{false, false, false, 10}, {true, true, false, 21}, {false, false, false, 21}}},
        {"a later move queued first does not overtake an earlier frame",
         {{3, Type::Move, {30, 0}}, {1, Type::Press, {10, 0}}, {3, Type::Move, {31, 0}}, {2, Type::Move, {20, 0}}},
         {{true, false, true, 10}, {false, false, true, 20}, {false, false, true, 31}}},
        {"frame 0 means the next frame, before anything queued for later",
         {{2, Type::Release, {20, 0}}, {0, Type::Press, {5, 0}}},
         {{true, false, true, 5}, {false, true, false, 20}, {false, false, false, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pointer pointer;
        for (const Pointer::Event& e : c.queued) pointer.Queue(e);
        for (long frame = 1; frame <= 3; ++frame) {
            // Must come before the reads, since it applies the events due by this frame and resets
            // the edges of the last one.
            pointer.BeginFrame(frame);
            const auto& [pressed, released, held, x] = c.seen[static_cast<std::size_t>(frame - 1)];
            EXPECT_EQ(pointer.PressedThisFrame(), pressed) << "frame " << frame;
            EXPECT_EQ(pointer.ReleasedThisFrame(), released) << "frame " << frame;
            EXPECT_EQ(pointer.Held(), held) << "frame " << frame;
            EXPECT_EQ(pointer.Position().x, x) << "frame " << frame;
        }
    }
}
