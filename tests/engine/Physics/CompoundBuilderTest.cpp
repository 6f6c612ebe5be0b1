/*
 * Checks how a body's child shapes become one collision shape with a centre of mass and an inertia
 * per kilogram. The fixture tests call the builder directly with Bullet shapes the fixture owns,
 * and compare the result with values worked out by hand: volumes set each child's share of the
 * mass, and offsets add the squared distance to the inertia. They also pin down when the child's
 * own shape is returned instead of a compound. The scene test reaches the same result through a
 * real body, its child objects and one simulation step.
 */
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/CompoundBuilder.h"

namespace {

using namespace Engine;
using Child = CompoundBuilder::Child;

using PhysicsTest::ExpectNear;

// A 1 x 2 x 3 box and its inertia per kilogram about its own centre.
class CompoundBuilderTest : public ::testing::Test {
protected:
    // Bullet takes half extents, so these are the halves of 1, 2 and 3.
    btBoxShape box{btVector3(0.5f, 1.0f, 1.5f)};
    btBoxShape cube{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    // For a solid box each axis gets the squares of the other two edges over 12: about x that is
    // (4 + 9) / 12. The unit cube below gives (1 + 1) / 12 = 1/6.
    const Vector3 boxInertia{(4.0f + 9.0f) / 12.0f, (1.0f + 9.0f) / 12.0f, (1.0f + 4.0f) / 12.0f};
    const float cubeInertia = 1.0f / 6.0f;

    // The child keeps only a pointer to the shape, so the shape must outlive it; the fixture's
    // members do. The final false marks it as no trigger, and the default quaternion, w first, is
    // no rotation.
    Child Solid(btCollisionShape& shape, const Vector3& position, float volume,
                const Quaternion& rotation = Quaternion(1, 0, 0, 0)) const {
        return {&shape, position, rotation, volume, false};
    }
    // Child positions in the compound are measured from the centre of mass, not from the body's
    // origin.
    static Vector3 Offset(const btCompoundShape& c, int i) {
        const btVector3& o = c.getChildTransform(i).getOrigin();
        return {o.x(), o.y(), o.z()};
    }
};

TEST_F(CompoundBuilderTest, LoneBoxOnTheBodyIsTheBodysShape) {
    const std::vector<Child> children{Solid(box, {0, 0, 0}, 6)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    EXPECT_EQ(r.shape, &box);
    EXPECT_EQ(r.compound, nullptr);
    ExpectNear(r.centerOfMass, {0, 0, 0});
    ExpectNear(r.unitInertia, boxInertia);
    // Parts holds indices into the children passed in, not shapes.
    EXPECT_EQ(r.parts, (std::vector<std::size_t>{0}));
}

TEST_F(CompoundBuilderTest, LoneOffsetBoxMovesTheCentreOfMassAndStaysUncompounded) {
    // The centre of mass moves onto the box, so relative to it the box has no offset and needs no
    // compound. The inertia stays that about the box's own centre.
    const std::vector<Child> children{Solid(box, {0, 2, 0}, 6)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    EXPECT_EQ(r.shape, &box);
    ExpectNear(r.centerOfMass, {0, 2, 0});
    ExpectNear(r.unitInertia, boxInertia);
}

TEST_F(CompoundBuilderTest, LoneTurnedBoxIsCompoundedWithItsAxesSwapped) {
    const Quaternion quarterAboutZ = glm::angleAxis(Math::Pi / 2, Vector3(0, 0, 1));
    // A turn, unlike an offset, cannot be absorbed by moving the centre of mass, so a lone child
    // still gets a compound. The quarter turn lays the box's x axis along y, which swaps 13/12 and
    // 10/12 and leaves z at 5/12.
    const std::vector<Child> children{Solid(box, {0, 0, 0}, 6, quarterAboutZ)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    ASSERT_NE(r.compound, nullptr);
    EXPECT_EQ(r.shape, r.compound.get());
    ASSERT_EQ(r.compound->getNumChildShapes(), 1);
    ExpectNear(r.unitInertia, {boxInertia.y, boxInertia.x, boxInertia.z});
}

TEST_F(CompoundBuilderTest, TwoEqualChildrenShareTheMassAboutTheirMidpoint) {
    const std::vector<Child> children{Solid(cube, {-1, 3, 0}, 1), Solid(cube, {1, 3, 0}, 1)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    ASSERT_NE(r.compound, nullptr);
    ExpectNear(r.centerOfMass, {0, 3, 0});
    ASSERT_EQ(r.compound->getNumChildShapes(), 2);
    ExpectNear(Offset(*r.compound, 0), {-1, 0, 0});
    ExpectNear(Offset(*r.compound, 1), {1, 0, 0});
    // Each half-kilogram sits 1 m off the centre: nothing about x, one unit more about y and z.
    ExpectNear(r.unitInertia, {cubeInertia, cubeInertia + 1, cubeInertia + 1});
}

TEST_F(CompoundBuilderTest, VolumesWeighTheCentreOfMassAndTheShares) {
    // Eight unit volumes at the origin and one at x = 9: the centre is at x = 1.
    const std::vector<Child> children{Solid(cube, {0, 0, 0}, 8), Solid(cube, {9, 0, 0}, 1)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    ExpectNear(r.centerOfMass, {1, 0, 0});
    ASSERT_NE(r.compound, nullptr);
    ExpectNear(Offset(*r.compound, 0), {-1, 0, 0});
    ExpectNear(Offset(*r.compound, 1), {8, 0, 0});
    // Mass share times squared distance: 8/9 at 1 m and 1/9 at 8 m give 72/9 = 8. It adds nothing
    // about x, the axis both cubes lie on.
    const float spread = 8.0f / 9.0f * 1 + 1.0f / 9.0f * 64;
    ExpectNear(r.unitInertia, {cubeInertia, cubeInertia + spread, cubeInertia + spread}, 1e-4f);
}

TEST_F(CompoundBuilderTest, FlatChildStillWeighsSomethingAndDoesNotDivideByZero) {
    // With a total volume of 0 the shares cannot come from a plain division; the two children must
    // count equally, which puts the centre midway at x = 1.
    const std::vector<Child> children{Solid(cube, {0, 0, 0}, 0), Solid(cube, {2, 0, 0}, 0)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    ExpectNear(r.centerOfMass, {1, 0, 0});
    EXPECT_TRUE(std::isfinite(r.unitInertia.x) && std::isfinite(r.unitInertia.y));
}

TEST_F(CompoundBuilderTest, TriggerIsNoPartAndDoesNotMoveTheCentre) {
    // The trigger comes first so that the box's index must stay 1 and not be renumbered to 0. If
    // its volume of 100 counted, the centre would move to 500/106, about x = 4.7.
    const std::vector<Child> children{{&sphere, {5, 0, 0}, Quaternion(1, 0, 0, 0), 100, true}, Solid(box, {0, 0, 0}, 6)};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    EXPECT_EQ(r.parts, (std::vector<std::size_t>{1}));
    EXPECT_EQ(r.shape, &box);
    ExpectNear(r.centerOfMass, {0, 0, 0});
    ExpectNear(r.unitInertia, boxInertia);
}

TEST_F(CompoundBuilderTest, SetCentreOfMassCarriesTheInertiaToIt) {
    const std::vector<Child> children{Solid(cube, {0, 0, 0}, 1)};
    // A given centre overrides the computed one. The cube then sits 0.5 m off it, so a compound is
    // needed and 0.5² = 0.25 is added about x and z but not about y.
    const auto r = CompoundBuilder::Build(children, Vector3(0, 0.5f, 0));
    ASSERT_NE(r.compound, nullptr);
    ExpectNear(r.centerOfMass, {0, 0.5f, 0});
    ExpectNear(Offset(*r.compound, 0), {0, -0.5f, 0});
    ExpectNear(r.unitInertia, {cubeInertia + 0.25f, cubeInertia, cubeInertia + 0.25f});
}

TEST_F(CompoundBuilderTest, NothingSolidLeavesNoShapeAndUnitInertia) {
    const std::vector<Child> children{{&sphere, {1, 0, 0}, Quaternion(1, 0, 0, 0), 1, true}};
    const auto r = CompoundBuilder::Build(children, std::nullopt);
    EXPECT_EQ(r.shape, nullptr);
    EXPECT_TRUE(r.parts.empty());
    ExpectNear(r.centerOfMass, {0, 0, 0});
    ExpectNear(r.unitInertia, {1, 1, 1});
    // A given centre is kept even when there is nothing solid to weigh.
    ExpectNear(CompoundBuilder::Build(children, Vector3(0, 1, 0)).centerOfMass, {0, 1, 0});
}

// What the world hands the builder: the colliders a body carries, seen in the body's frame.
TEST(CompoundBuilderScene, BodyCarriesItsUnbodiedDescendantsScaledAndNotANestedBodys) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* root = PhysicsTest::Box("Root", {10, 0, 0}, {1, 1, 1}, 1);
    auto* body = root->GetComponent<RigidBody>();
    // Without gravity the step leaves the body where it is, so the world centre can be checked
    // against x = 10.
    body->SetUseGravity(false);
    // A child twice as long along x, 2 m up: eight times the root's volume pulls the centre to 16/9 m.
    auto* wide = SceneObject::Create("Wide", root);
    wide->GetTransform().SetLocalPosition({0, 2, 0});
    wide->GetTransform().SetLocalScale({2, 1, 1});
    // Size and scale multiply to a 2 x 2 x 2 box of volume 8, so the centre is 8 * 2 / 9 = 16/9.
    wide->AddComponent<BoxCollider>()->SetSize({1, 2, 2});
    // A nested body's collider and a trigger belong elsewhere or are no part.
    auto* nested = SceneObject::Create("Nested", root);
    nested->GetTransform().SetLocalPosition({0, -5, 0});
    // Counted by mistake, its volume of 64 at y = -5 would drag the root's centre below zero.
    nested->AddComponent<BoxCollider>()->SetSize({4, 4, 4});
    nested->AddComponent<RigidBody>()->SetUseGravity(false);
    auto* sensor = SceneObject::Create("Sensor", root);
    sensor->GetTransform().SetLocalPosition({0, -3, 0});
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    h.Step(1);

    ASSERT_EQ(body->AttachedColliders().size(), 2u);
    // The body's own collider comes first, then the descendant's.
    EXPECT_EQ(body->AttachedColliders()[0]->Object(), root);
    EXPECT_EQ(body->AttachedColliders()[1]->Object(), wide);
    ExpectNear(body->CenterOfMass(), {0, 16.0f / 9.0f, 0}, 1e-4f);
    ExpectNear(body->WorldCenterOfMass(), {10, 16.0f / 9.0f, 0}, 1e-4f);
    EXPECT_EQ(nested->GetComponent<RigidBody>()->AttachedColliders().size(), 1u);
}

}  // namespace
