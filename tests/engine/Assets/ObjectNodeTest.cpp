// What an object node's own keys make of the built object: its name, layer, activity and disabled components.
#include <gtest/gtest.h>

#include "../Support/Probe.h"
#include "ContentFolder.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;
using TestSupport::Probe;

namespace {

class ObjectNodeTest : public AssetTestSupport::ContentFolder {};

TEST_F(ObjectNodeTest, KeysOfANodeShapeTheObjectItBuilds) {
    Write("Templates/Leaf", R"({"type": "Template", "root": {"name": "Leaf", "components": [{"type": "Test.Probe", "_Count": 2}]}})");
    Write("Templates/Tree", R"({"type": "Template", "root": {"name": "Tree", "children": [
        {"template": "Templates/Leaf"},
        {"name": "Renamed", "template": "Templates/Leaf"},
        {"name": "OnRope", "layer": "Rope"},
        {"name": "Numbered", "layer": 9},
        {"name": "Asleep", "active": false},
        {"name": "Muted", "components": [{"type": "Test.Probe", "enabled": false}, {"type": "Test.Probe"}]}]}})");
    SceneObject* tree = Assets().LoadTemplate("Templates/Tree");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->Find("Leaf"), nullptr) << "a templated child without a name takes the template's last path part";
    EXPECT_EQ(tree->Find("Leaf")->GetComponent<Probe>()->_Count, 2);
    ASSERT_NE(tree->Find("Renamed"), nullptr);
    EXPECT_EQ(tree->Find("Renamed")->GetComponent<Probe>()->_Count, 2);
    EXPECT_EQ(tree->Find("OnRope")->Layer(), 8);
    EXPECT_EQ(tree->Find("Numbered")->Layer(), 9);
    EXPECT_FALSE(tree->Find("Asleep")->ActiveSelf());
    EXPECT_TRUE(tree->Find("OnRope")->ActiveSelf());
    const auto probes = tree->Find("Muted")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FALSE(probes[0]->Enabled());
    EXPECT_TRUE(probes[1]->Enabled());
}

}  // namespace
