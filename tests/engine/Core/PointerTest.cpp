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
