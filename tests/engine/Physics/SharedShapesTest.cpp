#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "PhysicsFixture.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/PhysicsWorldBullet.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::Ground;

const btCollisionShape* BulletShapeOf(Testing::Harness& h, SceneObject* o) {
    btCollisionObjectArray& objects = PhysicsWorldBullet::Of(h.GetRuntime()).Dynamics().getCollisionObjectArray();
    const auto* body = o->GetComponent<RigidBody>();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserIndex() == PhysicsWorldBullet::BodyTag && objects[i]->getUserPointer() == body)
            return objects[i]->getCollisionShape();
    return nullptr;
}

SceneObject* CapsuleBody(const std::string& name, const Vector3& position, int axis) {
    auto* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(position);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);  // the straight part is as long as the radius on either axis
    capsule->SetDirection(axis);
    o->AddComponent<RigidBody>()->SetMass(1);
    return o;
}

// Equal colliders share one Bullet shape; resizing one gives it a shape of its own and leaves the others
// resting on theirs.
TEST(PhysicsSharedShapes, EqualCollidersShareAndAResizeChangesOnlyItsOwn) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* a = Box("A", {0, 0.5f, 0}, {1, 1, 1}, 1);
    SceneObject* b = Box("B", {3, 0.5f, 0}, {1, 1, 1}, 1);
    SceneObject* tall = Box("Tall", {6, 1, 0}, {1, 2, 1}, 1);
    h.Step(1);
    ASSERT_NE(BulletShapeOf(h, a), nullptr);
    EXPECT_EQ(BulletShapeOf(h, a), BulletShapeOf(h, b));
    EXPECT_NE(BulletShapeOf(h, a), BulletShapeOf(h, tall));

    a->GetComponent<BoxCollider>()->SetSize({1, 2, 1});
    h.StepSeconds(1);
    EXPECT_NE(BulletShapeOf(h, a), BulletShapeOf(h, b));
    EXPECT_EQ(BulletShapeOf(h, a), BulletShapeOf(h, tall));
    EXPECT_NEAR(a->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b->GetTransform().Position().y, 0.5f, 0.05f);
}

// Capsules of one size along different axes are different shapes, though Bullet keeps the same three
// numbers for both.
TEST(PhysicsSharedShapes, CapsulesAlongDifferentAxesKeepTheirOwn) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* lying = CapsuleBody("Lying", {0, 2, 0}, 0);
    SceneObject* standing = CapsuleBody("Standing", {3, 2, 0}, 1);
    SceneObject* alsoLying = CapsuleBody("AlsoLying", {6, 2, 0}, 0);
    h.Step(1);
    EXPECT_NE(BulletShapeOf(h, lying), BulletShapeOf(h, standing));
    EXPECT_EQ(BulletShapeOf(h, lying), BulletShapeOf(h, alsoLying));
}

}  // namespace
