// Plural look-ups from a component: every match on its own object, below it or above it, in order,
// without components already destroyed.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;
using TestSupport::Probe;
using ::testing::ElementsAre;

namespace {

// Builds a chain of three objects, Root, Mid and Hidden, with labelled probes, and compares the
// labels each plural look-up returns from a probe on Mid. The unrelated component type shows that
// look-ups filter by type.
class Other final : public Behaviour {};

class ComponentLookupTest : public TestSupport::RuntimeTest {
protected:
    Probe* Add(SceneObject* o, const char* label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    static std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (Probe* p : probes) out.push_back(p->label);
        return out;
    }
};

TEST_F(ComponentLookupTest, PluralLookUpsListEveryMatchInOrder) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root);
    SceneObject* hidden = SceneObject::Create("Hidden", mid);
    Add(root, "r");
    Probe* m1 = Add(mid, "m1");
    mid->AddComponent<Other>();
    // Sits between m1 and m2, so its removal must leave no gap and must not disturb their order.
    Probe* gone = Add(mid, "gone");
    Add(mid, "m2");
    Add(hidden, "h");
    hidden->SetActive(false);
    DestroyNow(gone);

    EXPECT_THAT(Labels(m1->GetComponents<Probe>()), ElementsAre("m1", "m2"));
    // The inactive child's "h" is skipped by default; passing true, as below, brings it in.
    EXPECT_THAT(Labels(m1->GetComponentsInChildren<Probe>()), ElementsAre("m1", "m2"));
    EXPECT_THAT(Labels(m1->GetComponentsInChildren<Probe>(true)), ElementsAre("m1", "m2", "h"));
    // Goes upwards from the component's own object, so the root's "r" comes last.
    EXPECT_THAT(Labels(m1->GetComponentsInParent<Probe>()), ElementsAre("m1", "m2", "r"));
    EXPECT_EQ(m1->GetComponents<Other>().size(), 1u);
}

}  // namespace
