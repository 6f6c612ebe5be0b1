// Components made from content are the same as components added in code: same registered type.
#include <gtest/gtest.h>

#include "../Support/Fixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;
using TestSupport::Probe;

namespace {

class ContentTypeTest : public TestSupport::RuntimeTest {};

TEST_F(ContentTypeTest, SceneTemplateAndCopyComponentsReportTheTypeOfACodeAddedOne) {
    const TypeInfo* probe = TypeRegistry::Global().Find("Test.Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(SceneObject::Create("Coded")->AddComponent<Probe>()->Type(), probe);

    Scene* scene = harness->LoadScene("First");
    ASSERT_NE(scene, nullptr);
    // The sleeper never ran a creation call: the type must not wait for one.
    for (const char* path : {"Keeper", "Root/Child", "Root/Sleeper", "Pair", "Pair/Right"}) {
        SceneObject* o = scene->Find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_EQ(o->GetComponent<Probe>()->Type(), probe) << path;
    }

    SceneObject* proto = Rt().Assets().LoadTemplate("Templates/Pair");
    EXPECT_EQ(proto->GetComponent<Probe>()->Type(), probe) << "the stored prototype";
    SceneObject* copy = Instantiate(proto);
    EXPECT_EQ(copy->GetComponent<Probe>()->Type(), probe);
    EXPECT_EQ(copy->Find("Right")->GetComponent<Probe>()->Type(), probe);
}

}  // namespace
