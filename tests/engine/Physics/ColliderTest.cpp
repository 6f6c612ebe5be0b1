/*
 * Checks what a collider reports about its own geometry and how its material acts on moving
 * bodies. The shape cases put one collider on a moved and doubled object and query it without
 * stepping the world. The material cases first check by pointer and value which colliders share a
 * material, then put a box on a 20 degree slope, step the world and read the effect of friction
 * from the box's speed. Each run makes its harness before it creates any scene object.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/PhysicMaterial.h"

namespace {

using namespace Engine;

// One row per shape. Probe and closest are offsets from the object's position along the world axes
// and already include the scale of 2: the box expects x = 1 because the half edge of 0.5 is
// doubled. The extents are half sizes.
struct ShapeCase {
    const char* name;
    // A plain function pointer, so the lambdas below must capture nothing and spell out the
    // Collider* return type; one that returned BoxCollider* would not convert.
    Collider* (*make)(SceneObject*);
    Vector3 probe;
    Vector3 closest;
    Vector3 boundsExtents;
};

class PhysicsColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsColliderShapes, ClosestPointAndBoundsFollowTheTransform) {
    Testing::Harness h;
    auto* o = SceneObject::Create("Shape");
    o->GetTransform().SetPosition({10, 0, 0});
    o->GetTransform().SetLocalScale({2, 2, 2});
    Collider* c = GetParam().make(o);
    // No step has run yet, so the object's position and scale have to reach the collider without
    // one.
    const Vector3 p = c->ClosestPoint(Vector3(10, 0, 0) + GetParam().probe);
    EXPECT_NEAR(glm::distance(p, Vector3(10, 0, 0) + GetParam().closest), 0.0f, 0.01f) << p.x << " " << p.y << " " << p.z;
    const Bounds b = c->GetBounds();
    EXPECT_NEAR(glm::distance(b.center, Vector3(10, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(b.extents, GetParam().boundsExtents), 0.0f, 0.02f);
    // A point inside is its own closest point.
    EXPECT_NEAR(glm::distance(c->ClosestPoint({10.1f, 0.1f, 0}), Vector3(10.1f, 0.1f, 0)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsColliderShapes,
    ::testing::Values(ShapeCase{"Box", [](SceneObject* o) -> Collider* { return o->AddComponent<BoxCollider>(); }, {5, 0, 0}, {1, 0, 0}, {1, 1, 1}},
                      ShapeCase{"Sphere", [](SceneObject* o) -> Collider* { return o->AddComponent<SphereCollider>(); }, {0, 4, 0}, {0, 1, 0}, {1, 1, 1}},
                      ShapeCase{"Capsule", [](SceneObject* o) -> Collider* {
                                    auto* c = o->AddComponent<CapsuleCollider>();
                                    // The scale doubles this to 0.5. The probe's height of 1 is
                                    // below the start of the round cap at 2 - 0.5 = 1.5, so the
                                    // closest point lies straight across on the side wall.
                                    c->SetRadius(0.25f);
                                    return c;
                                }, {3, 1, 0}, {0.5f, 1, 0}, {0.5f, 2, 0.5f}},
                      ShapeCase{"Mesh", [](SceneObject* o) -> Collider* {
                                    auto* c = o->AddComponent<MeshCollider>();
                                    // The corners of a unit cube, so the mesh must give the box's
                                    // extents of 1, and the probe at z = -4 lands on the face at z
                                    // = -1.
                                    c->SetPoints({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                                  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}});
                                    return c;
                                }, {0, 0, -4}, {0, 0, -1}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsColliderMaterial, OwnCopyLeavesTheSharedAssetAlone) {
    Testing::Harness h;
    PhysicMaterial shared;
    shared.SetDynamicFriction(0.2f);
    auto* a = SceneObject::Create("A")->AddComponent<BoxCollider>();
    auto* b = SceneObject::Create("B")->AddComponent<BoxCollider>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    // Gives this collider a copy and makes it the current material: SharedMaterial() then returns
    // the same pointer, and a second call makes no further copy.
    PhysicMaterial* own = a->Material();
    own->SetDynamicFriction(0.9f);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(a->SharedMaterial(), own);
    EXPECT_EQ(a->Material(), own);
    EXPECT_FLOAT_EQ(shared.DynamicFriction(), 0.2f);
    EXPECT_FLOAT_EQ(b->SurfaceMaterial().DynamicFriction(), 0.2f);
    // Null drops the copy as well, so the default friction applies, not 0.9 or 0.2.
    a->SetSharedMaterial(nullptr);
    EXPECT_FLOAT_EQ(a->SurfaceMaterial().DynamicFriction(), PhysicMaterial::Default().DynamicFriction());
}

TEST(PhysicsColliderMaterial, FrictionDecidesWhetherABoxSlidesDownASlope) {
    for (float friction : {0.0f, 1.0f}) {
        Testing::Harness h(PhysicsTest::OneStepPerFrame());
        auto* slope = PhysicsTest::Box("Slope", {0, 0, 0}, {10, 1, 4});
        slope->GetTransform().SetRotation(Math::Euler(0, 0, 20));
        slope->GetComponent<BoxCollider>()->Material()->SetDynamicFriction(friction);
        auto* box = PhysicsTest::Box("Box", slope->GetTransform().TransformPoint({0, 1.0f, 0}), {0.5f, 0.5f, 0.5f}, 1);
        box->GetTransform().SetRotation(Math::Euler(0, 0, 20));
        // Box and slope get equal values, so a product, mean or minimum of the two is that same
        // value. A box holds when friction exceeds tan 20° = 0.36, which 1 does and 0 does not.
        box->GetComponent<BoxCollider>()->Material()->SetDynamicFriction(friction);
        h.StepSeconds(1.5);
        const float moved = glm::length(box->GetComponent<RigidBody>()->Velocity());
        if (friction == 0)
            EXPECT_GT(moved, 1.0f);
        else
            EXPECT_LT(moved, 0.1f);
    }
}

// Surfaces are read when a contact point is made: a box already sliding on an icy slope meets the rough
// surface on its next points, whether the material's values change or the colliders take another material.
TEST(PhysicsColliderMaterial, SurfaceChangedWhileSlidingStopsTheBox) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "another material" : "the values changed");
        Testing::Harness h(PhysicsTest::OneStepPerFrame());
        PhysicMaterial ice, rough;
        ice.SetDynamicFriction(0.0f);
        rough.SetDynamicFriction(1.0f);
        auto* slope = PhysicsTest::Box("Slope", {0, 0, 0}, {40, 1, 4});
        slope->GetTransform().SetRotation(Math::Euler(0, 0, 20));
        // Positive x is the uphill side, so the box has room to slide down towards the middle.
        auto* box = PhysicsTest::Box("Box", slope->GetTransform().TransformPoint({15, 1.0f, 0}), {0.5f, 0.5f, 0.5f}, 1);
        box->GetTransform().SetRotation(Math::Euler(0, 0, 20));
        std::vector<Collider*> surfaces{slope->GetComponent<BoxCollider>(), box->GetComponent<BoxCollider>()};
        for (Collider* c : surfaces) c->SetSharedMaterial(&ice);
        h.StepSeconds(1);
        const float sliding = glm::length(box->GetComponent<RigidBody>()->Velocity());
        ASSERT_GT(sliding, 1.0f);

        if (swap)
            for (Collider* c : surfaces) c->SetSharedMaterial(&rough);
        else
            ice.SetDynamicFriction(1.0f);
        // Friction 1 brakes at (cos 20° - sin 20°) g = 0.60 g against the 0.34 g that sped the box
        // up, so one second of sliding is undone in about 0.6 s.
        h.StepSeconds(1.5);
        EXPECT_LT(glm::length(box->GetComponent<RigidBody>()->Velocity()), 0.1f * sliding);
    }
}

}  // namespace
