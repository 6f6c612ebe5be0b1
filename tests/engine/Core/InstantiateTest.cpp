// Copies of object trees: what the copy keeps of its source (activity, enabled flags, layout) and where
// the positioned form puts it under a parent.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

using namespace Engine;
using TestSupport::Journal;
using TestSupport::Probe;
using ::testing::ElementsAre;

namespace {

// Frames of exactly one physics step.
class InstantiateTest : public TestSupport::RuntimeTest {
protected:
    // The tick list expected below names one FixedUpdate for one step, which relies on this frame
    // length.
    InstantiateTest() : RuntimeTest(0.02) {}
    // The same shape as Templates/Dormant: a disabled probe on the root, an inactive child with a probe.
    SceneObject* BuildDormant() {
        SceneObject* root = SceneObject::Create("Dormant");
        root->AddComponent<Probe>()->SetEnabled(false);
        SceneObject* child = SceneObject::Create("Unborn", root);
        // Switched off before its probe is added, so that probe has never woken when the tree is
        // copied.
        child->SetActive(false);
        child->AddComponent<Probe>();
        return root;
    }
};

TEST_F(InstantiateTest, ACloneKeepsInactiveChildrenInactiveAndDisabledComponentsDisabled) {
    for (const bool fromContent : {true, false}) {
        SCOPED_TRACE(fromContent ? "content template" : "live object");
        SceneObject* proto = fromContent ? Rt().Assets().LoadTemplate("Templates/Dormant") : BuildDormant();
        // Drops what building the live source wrote, so that the list below holds the copy's calls
        // alone.
        Journal().clear();
        SceneObject* copy = Instantiate(proto);
        harness->Step(2);
        SceneObject* child = copy->Find("Unborn");
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_FALSE(child->ActiveInHierarchy());
        auto* probe = copy->GetComponent<Probe>();
        EXPECT_FALSE(probe->Enabled());
        EXPECT_FALSE(probe->IsActiveAndEnabled());
        // The component's own flag is untouched by its object's inactivity, which is why
        // activating the child is enough to start it below.
        EXPECT_TRUE(child->GetComponent<Probe>()->Enabled());
        EXPECT_THAT(Journal(), ElementsAre("Dormant.Awake")) << "the disabled one wakes, the inactive child does not";

        Journal().clear();
        child->SetActive(true);
        harness->Step();
        EXPECT_THAT(Journal(), ElementsAre("Unborn.Awake", "Unborn.OnEnable", "Unborn.Start", "Unborn.FixedUpdate",
                                           "Unborn.Update", "Unborn.LateUpdate"));
        DestroyNow(copy);
    }
}

TEST_F(InstantiateTest, AnInactiveSourceGivesAnInactiveCopyThatWakesWhenActivated) {
    SceneObject* proto = SceneObject::Create("Shelf");
    proto->SetActive(false);
    proto->AddComponent<Probe>()->recordTicks = false;
    SceneObject* copy = Instantiate(proto);
    harness->Step();
    EXPECT_FALSE(copy->ActiveSelf());
    // Source and copy share the name Shelf, so an entry from either would show here.
    EXPECT_THAT(Journal(), ElementsAre());
    // No step follows, so Awake and OnEnable run inside SetActive itself; Start is not listed
    // because it waits for a frame.
    copy->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Shelf.Awake", "Shelf.OnEnable"));
}

TEST_F(InstantiateTest, TheCopyKeepsNameTagLayerLocalPoseAndChildOrder) {
    SceneObject* proto = SceneObject::Create("Proto");
    proto->SetTag("Enemy");
    proto->SetLayer(9);
    Transform& pt = proto->GetTransform();
    pt.SetLocalPosition({1, 2, 3});
    pt.SetLocalRotation(Math::Euler(0, 0, 30));
    pt.SetLocalScale({2, 3, 4});
    for (const char* name : {"A", "B", "C"}) SceneObject::Create(name, proto);
    SceneObject* parent = SceneObject::Create("Parent");
    // Away from the origin, so that keeping the local pose and keeping the world pose differ: a
    // copy that held its world position would get local x 1 - 10 = -9 instead of 1.
    parent->GetTransform().SetPosition({10, 0, 0});

    SceneObject* copy = Instantiate(proto, parent);
    EXPECT_EQ(copy->Name(), "Proto");
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), 9);
    EXPECT_EQ(copy->Parent(), parent);
    const Transform& ct = copy->GetTransform();
    EXPECT_EQ(ct.LocalPosition(), Vector3(1, 2, 3)) << "under a parent the local pose is kept";
    // Compared by the angle between the two, which leaves room for rounding.
    EXPECT_LT(Math::Angle(ct.LocalRotation(), Math::Euler(0, 0, 30)), 1e-3f);
    EXPECT_EQ(ct.LocalScale(), Vector3(2, 3, 4));
    ASSERT_EQ(copy->ChildCount(), 3u);
    EXPECT_EQ(copy->Child(0)->Name(), "A");
    EXPECT_EQ(copy->Child(2)->Name(), "C");
    EXPECT_EQ(proto->ChildCount(), 3u) << "the source keeps its own children";
}

// One parent pose to copy under. For the row without a parent the three pose fields are not read.
struct PlacedCase {
    const char* what;
    Vector3 parentPosition;
    Quaternion parentRotation;
    Vector3 parentScale;
};

TEST_F(InstantiateTest, APositionedCopyGetsThatWorldPoseWhateverItsParent) {
    const Vector3 position(1, -2, 3);
    const Quaternion rotation = Math::Euler(10, 20, 30);
    const PlacedCase cases[] = {
        {"no parent", {0, 0, 0}, Math::Identity, {1, 1, 1}},
        {"moved parent", {5, 5, 0}, Math::Identity, {1, 1, 1}},
        {"rotated parent", {0, 0, 0}, Math::Euler(0, 0, 90), {1, 1, 1}},
        {"moved, rotated and scaled parent", {-3, 1, 2}, Math::Euler(45, 30, 0), {2, 2, 2}},
    };
    SceneObject* proto = SceneObject::Create("Proto");
    proto->GetTransform().SetLocalRotation(Math::Euler(0, 90, 0));  // the source's own pose is replaced
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The label itself picks the row without a parent, so rewording it would give that row a
        // parent. The std::string makes this a comparison of text; two char pointers would be
        // compared by address.
        const bool hasParent = c.what != std::string("no parent");
        SceneObject* parent = nullptr;
        if (hasParent) {
            parent = SceneObject::Create("Parent");
            Transform& t = parent->GetTransform();
            t.SetPosition(c.parentPosition);
            t.SetRotation(c.parentRotation);
            t.SetLocalScale(c.parentScale);
        }
        // The pose is in world space, so the copy's local pose has to make up for the parent:
        // under the parent moved to (5, 5, 0), the local position comes out as (1 - 5, -2 - 5, 3 -
        // 0) = (-4, -7, 3).
        SceneObject* copy = Instantiate(proto, position, rotation, parent);
        EXPECT_EQ(copy->Parent(), parent);
        const Vector3 p = copy->GetTransform().Position();
        EXPECT_NEAR(p.x, position.x, 1e-4f);
        EXPECT_NEAR(p.y, position.y, 1e-4f);
        EXPECT_NEAR(p.z, position.z, 1e-4f);
        EXPECT_LT(Math::Angle(copy->GetTransform().Rotation(), rotation), 1e-2f);
    }
}

TEST_F(InstantiateTest, InstantiatingAComponentReturnsTheMatchingComponentOfTheCopy) {
    SceneObject* proto = SceneObject::Create("Two");
    // The probes are told apart by this number, so a copy of the wrong one would show as 1 below.
    proto->AddComponent<Probe>()->_Count = 1;
    proto->AddComponent<Probe>()->_Count = 2;
    Probe* second = proto->GetComponents<Probe>()[1];
    // The whole object is copied and the component at the source's position in it is returned; the
    // check on index 1 below shows that.
    Probe* copied = Instantiate(second);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, second);
    EXPECT_EQ(copied->_Count, 2);
    EXPECT_EQ(copied->Object()->GetComponents<Probe>()[1], copied);
    // The cast gives the null a type to deduce the template from; a null source gives null back.
    EXPECT_EQ(Instantiate(static_cast<const Probe*>(nullptr)), nullptr);
}

}  // namespace
