/*
 * Checks that the pose cache agrees with Transform on world poses, both when reading and when
 * writing, for a child under several kinds of parent. Transform gives the reference: a read is
 * compared with its answer, and a write is read back through it. A last test moves a parent after
 * its pose was cached and expects the child to follow.
 */
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/PoseCache.h"
#include "engine/Testing/Harness.h"

namespace {

using namespace Engine;

using PhysicsTest::ExpectNear;

// A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
// lets through about 0.009 radians.
void ExpectSameTurn(const Quaternion& actual, const Quaternion& expected, const std::string& what) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << what;
}

struct ParentCase {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

class PoseCacheUnderParent : public ::testing::TestWithParam<ParentCase> {
protected:
    PoseCacheUnderParent() {
        parent = SceneObject::Create("Parent");
        parent->GetTransform().SetPosition(GetParam().position);
        parent->GetTransform().SetRotation(GetParam().rotation);
        parent->GetTransform().SetLocalScale(GetParam().scale);
        child = SceneObject::Create("Child", parent);
        child->GetTransform().SetLocalPosition({0.5f, -1, 2});
        child->GetTransform().SetLocalRotation(glm::angleAxis(0.4f, Vector3(0, 1, 0)));
    }
    // Members are built before the constructor's body runs, so the harness is up when the parent
    // and child are created.
    Testing::Harness h;
    SceneObject* parent;
    SceneObject* child;
    PoseCache poses;
};

TEST_P(PoseCacheUnderParent, ReadsTheWorldPoseTheTransformHas) {
    Vector3 p;
    Quaternion q;
    // For "Moved" the child's (0.5, -1, 2) is shifted by (2, -3, 1), so both sides should give
    // (2.5, -4, 3).
    poses.Read(*child, p, q);
    ExpectNear(p, child->GetTransform().Position(), 1e-4f, "position");
    ExpectSameTurn(q, child->GetTransform().Rotation(), "rotation");
}

TEST_P(PoseCacheUnderParent, WritesAWorldPoseTheTransformThenHas) {
    const Vector3 target(3, 4, -1);
    const Quaternion turn = glm::angleAxis(1.1f, glm::normalize(Vector3(1, 0, 1)));
    // The target is a world pose, so the parent's has to be taken out: under "Moved" the local
    // position becomes (1, 7, -2).
    poses.Write(*child, target, turn);
    ExpectNear(child->GetTransform().Position(), target, 1e-4f, "position");
    ExpectSameTurn(child->GetTransform().Rotation(), turn, "rotation");
}

// glm takes w first, so this is the identity.
const Quaternion Unturned(1, 0, 0, 0);

// Each case adds one thing to the one before, so the first that fails shows which part is wrong.
INSTANTIATE_TEST_SUITE_P(PoseCache, PoseCacheUnderParent, ::testing::Values(
    ParentCase{"Root", {0, 0, 0}, Unturned, {1, 1, 1}},
    ParentCase{"Moved", {2, -3, 1}, Unturned, {1, 1, 1}},
    ParentCase{"Turned", {2, -3, 1}, glm::angleAxis(0.7f, Vector3(0, 0, 1)), {1, 1, 1}},
    ParentCase{"Scaled", {2, -3, 1}, glm::angleAxis(0.7f, Vector3(0, 0, 1)), {2, 3, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoseCache, WritingAnObjectWithChildrenDropsItAsTheirCachedParent) {
    Testing::Harness h;
    auto* link = SceneObject::Create("Link");
    auto* sensor = SceneObject::Create("Sensor", link);
    sensor->GetTransform().SetLocalPosition({0, 1, 0});
    PoseCache poses;
    Vector3 p;
    Quaternion q;
    poses.Read(*sensor, p, q);  // caches the link's pose
    poses.Write(*link, {5, 0, 0}, Unturned);
    // A stale parent pose at the origin would give (0, 1, 0) here.
    poses.Read(*sensor, p, q);
    ExpectNear(p, {5, 1, 0}, 1e-4f, "the child seen after its parent moved");
}

}  // namespace
