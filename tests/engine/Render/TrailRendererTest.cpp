// Trails leave points as their object moves; points age out; a cleared trail starts again where the object is.
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Vector3;

class TrailTest : public ::testing::Test {
protected:
    Engine::Testing::Harness harness;
    // Members are initialised in the order of declaration: the harness has to exist before the
    // object, and the object before its trail.
    Engine::SceneObject* object = Engine::SceneObject::Create("Blade");
    Engine::TrailRenderer* trail = object->AddComponent<Engine::TrailRenderer>();
    void MoveAndStep(const Vector3& p) {
        // The move comes first, so the step already sees the new position.
        object->GetTransform().SetPosition(p);
        harness.Step();
    }
};

TEST_F(TrailTest, LeavesAPointEachTimeTheObjectMovedFarEnough) {
    // The first step leaves a point at 0. The move to 0.2 is shorter than 0.5 and leaves none; 1
    // and 2 each lie a full unit from the last point, which makes three.
    trail->SetMinVertexDistance(0.5f);
    MoveAndStep({0, 0, 0});
    MoveAndStep({0.2f, 0, 0});
    MoveAndStep({1, 0, 0});
    MoveAndStep({2, 0, 0});
    ASSERT_EQ(trail->PositionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), Vector3(2, 0, 0));
}

TEST_F(TrailTest, AClearedTrailStartsAgainAtTheNextPoint) {
    for (float x : {0.0f, 1.0f, 2.0f}) MoveAndStep({x, 0, 0});
    ASSERT_EQ(trail->PositionCount(), 3);
    // As a new stroke begins: move to its start, then clear, within one frame.
    object->GetTransform().SetPosition({5, 5, 0});
    // Without this the old points would stay and the trail would run on from (2, 0, 0) to the new
    // start.
    trail->Clear();
    harness.Step();
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(5, 5, 0));
    MoveAndStep({6, 5, 0});
    ASSERT_EQ(trail->PositionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0), Vector3(5, 5, 0));
}

TEST_F(TrailTest, PointsAgeOutAfterTheTrailsTime) {
    trail->SetTime(0.5f);
    MoveAndStep({0, 0, 0});
    MoveAndStep({1, 0, 0});
    // Emission ends so that no new points join while the two age. After 0.4 s both are younger
    // than 0.5 s; another 0.2 s takes both past it.
    trail->SetEmitting(false);
    harness.StepSeconds(0.4);
    EXPECT_EQ(trail->PositionCount(), 2);
    harness.StepSeconds(0.2);
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(TrailTest, NotEmittingLeavesNoPoints) {
    trail->SetEmitting(false);
    // The same moves leave three points when the trail is emitting.
    for (float x : {0.0f, 1.0f, 2.0f}) MoveAndStep({x, 0, 0});
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(TrailTest, ADisabledTrailDoesNotAdvance) {
    MoveAndStep({0, 0, 0});
    trail->SetEnabled(false);
    // Far enough for a second point if the trail still ran; the one from before stays.
    MoveAndStep({3, 0, 0});
    EXPECT_EQ(trail->PositionCount(), 1);
}

}  // namespace
