/*
 * Pins down the axes and rotation order that the maths helpers use, then checks that transforms
 * keep local and world values in step through a parent. Expected vectors follow from the
 * left-handed convention tested first, with +z forward, +x right and +y up. Directions and
 * positions are compared by component, rotations by the angle between them, since a quaternion and
 * its negative are the same rotation.
 */
#include <gtest/gtest.h>

#include "../Support/Fixture.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConventions, AxesEulerOrderAndLookRotation) {
    // Yaw of 90 degrees turns forward (+z) to the right (+x) in this left-handed world.
    ExpectNear(Math::Euler(0, 90, 0) * Math::Forward, Math::Right);
    // Pitch of 90 degrees turns forward down.
    ExpectNear(Math::Euler(90, 0, 0) * Math::Forward, {0, -1, 0});
    // Roll of 90 degrees turns right to up.
    ExpectNear(Math::Euler(0, 0, 90) * Math::Right, Math::Up);
    // z first, then x, then y.
    const Quaternion composed = Math::Euler(0, 30, 0) * Math::Euler(20, 0, 0) * Math::Euler(0, 0, 10);
    EXPECT_LT(Math::Angle(Math::Euler(20, 30, 10), composed), 1e-3f);
    ExpectNear(Math::LookRotation(Math::Back) * Math::Forward, Math::Back);
    ExpectNear(Math::LookRotation({1, 0, 0}) * Math::Up, Math::Up);
}

TEST(MathConventions, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 0, 0}, {45, 270, 5}, {350, 10, 180}};
    for (const Vector3& e : cases) {
        const Quaternion q = Math::Euler(e);
        // The rotations are compared, not the angles, because different angles can describe one
        // rotation: a yaw of 270 may come back as -90.
        EXPECT_LT(Math::Angle(Math::Euler(Math::EulerAngles(q)), q), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
}

class TransformTest : public TestSupport::RuntimeTest {};

TEST_F(TransformTest, WorldAndLocalComposeThroughParents) {
    SceneObject* p = SceneObject::Create("P");
    Transform& pt = p->GetTransform();
    pt.SetLocalPosition({1, 0, 0});
    pt.SetLocalRotation(Math::Euler(0, 90, 0));
    pt.SetLocalScale({2, 2, 2});
    SceneObject* c = SceneObject::Create("C", p);
    Transform& ct = c->GetTransform();
    ct.SetLocalPosition({0, 0, 1});
    // The parent scales (0, 0, 1) to (0, 0, 2), its yaw turns that to (2, 0, 0), and its position
    // adds (1, 0, 0).
    ExpectNear(ct.Position(), {3, 0, 0});
    ExpectNear(ct.Forward(), Math::Right);
    ExpectNear(pt.InverseTransformPoint(ct.Position()), {0, 0, 1});
    ct.SetPosition({1, 5, 0});
    // Going back, (1, 5, 0) less the parent's position is (0, 5, 0), undoing the yaw leaves it
    // alone, and the scale of 2 halves it.
    ExpectNear(ct.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(Vector3(ct.LocalToWorld() * Vector4(0, 0, 0, 1)), {1, 5, 0});
    ct.SetRotation(Math::Identity);
    EXPECT_LT(Math::Angle(ct.Rotation(), Math::Identity), 1e-3f);
}

TEST_F(TransformTest, RotateTranslateAndLookAtWorkInTheirOwnSpace) {
    // A child of a parent turned about y; each case starts with the child's forward pointing down.
    SceneObject* p = SceneObject::Create("P");
    // With an unturned parent, moving in the parent's space would look the same as moving in world
    // space: here it would give (2, 0, 0) instead of (0, 0, 2).
    p->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    SceneObject* c = SceneObject::Create("C", p);
    Transform& t = c->GetTransform();
    struct Case {
        const char* what;
        void (*act)(Transform&);
        Vector3 forward;  // where the object's forward points afterwards, in world space
        Vector3 position;
    };
    const Case cases[] = {
        {"turn about its own up", [](Transform& x) { x.Rotate({0, 90, 0}); }, {1, 0, 0}, {0, 0, 0}},
        {"turn about world up", [](Transform& x) { x.Rotate({0, 90, 0}, true); }, {0, -1, 0}, {0, 0, 0}},
        {"translate along its own forward", [](Transform& x) { x.Translate({0, 0, 2}); }, {0, 0, 0}, {0, -2, 0}},
        {"translate along world forward", [](Transform& x) { x.Translate({0, 0, 2}, true); }, {0, 0, 0}, {0, 0, 2}},
        {"look at a point", [](Transform& x) { x.LookAt({0, 0, -5}); }, {0, 0, -1}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        t.SetPosition({0, 0, 0});
        t.SetRotation(Math::Euler(90, 0, 0));  // forward points down
        k.act(t);
        // A zero forward in the table means the case does not check direction.
        if (k.forward != Vector3(0)) ExpectNear(t.Forward(), k.forward);
        ExpectNear(t.Position(), k.position);
    }
}

}  // namespace
