// What an object node's own keys make of the built object: its name, layer, activity, disabled components and
// the values a templated node gives its template's own components.
#include <gtest/gtest.h>

#include "../Support/Probe.h"
#include "ContentFolder.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;
using TestSupport::Probe;

namespace {

// Writes small JSON templates into a content folder, loads them with LoadTemplate and inspects the
// objects that come out. A template that another one refers to is written first, under the same
// path that the referring node later gives. The _Count of each Probe shows which JSON entry
// reached which component. Where a load has to fail, the test searches the text from LoadError
// instead of looking at objects.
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
    // A layer may be given by name or by number: "Rope" resolves to 8 here, while the 9 below is
    // taken as it stands.
    EXPECT_EQ(tree->Find("OnRope")->Layer(), 8);
    EXPECT_EQ(tree->Find("Numbered")->Layer(), 9);
    EXPECT_FALSE(tree->Find("Asleep")->ActiveSelf());
    EXPECT_TRUE(tree->Find("OnRope")->ActiveSelf());
    const auto probes = tree->Find("Muted")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // Components keep the order of the JSON array, so index 0 is the disabled entry. The second
    // has no "enabled" key and shows that the default is on.
    EXPECT_FALSE(probes[0]->Enabled());
    EXPECT_TRUE(probes[1]->Enabled());
}

TEST_F(ObjectNodeTest, ATemplatedNodeGivesTheTemplatesOwnComponentItsValues) {
    Write("Templates/Pad", R"({"type": "Template", "root": {"name": "Pad", "components": [
        {"type": "Test.Probe", "_Count": 2}, {"type": "Test.Probe", "_Count": 3}]}})");
    Write("Templates/Stage", R"({"type": "Template", "root": {"name": "Stage", "children": [
        {"name": "Tuned", "template": "Templates/Pad", "components": [{"type": "Test.Probe", "override": true, "_Count": 7}]},
        {"name": "Added", "template": "Templates/Pad", "components": [{"type": "Test.Probe", "override": false, "_Count": 9}]},
        {"name": "Plain", "template": "Templates/Pad"}]}})");
    SceneObject* stage = Assets().LoadTemplate("Templates/Stage");
    ASSERT_NE(stage, nullptr);
    const auto tuned = stage->Find("Tuned")->GetComponents<Probe>();
    ASSERT_EQ(tuned.size(), 2u) << "the first of the type takes the values; none is added";
    // Pad carries counts 2 and 3. The override entry writes its 7 into the first Probe and leaves
    // the second at 3.
    EXPECT_EQ(tuned[0]->_Count, 7);
    EXPECT_EQ(tuned[1]->_Count, 3);
    const auto added = stage->Find("Added")->GetComponents<Probe>();
    ASSERT_EQ(added.size(), 3u);
    // With "override": false the entry is an ordinary added component, so it comes after the
    // template's own two, at index 2.
    EXPECT_EQ(added[2]->_Count, 9);
    // Plain comes after Tuned in the same tree and uses the same Pad, so an override that leaked
    // into the template would show here as 7 instead of 2.
    EXPECT_EQ(stage->Find("Plain")->GetComponent<Probe>()->_Count, 2) << "the template itself is left as it was";
}

TEST_F(ObjectNodeTest, AnOverrideNeedsATemplatedNodeThatHasTheComponent) {
    // This Pad has no components at all, which leaves the override below with nothing to match.
    Write("Templates/Pad", R"({"type": "Template", "root": {"name": "Pad"}})");
    Write("Templates/Missing", R"({"type": "Template", "root": {"name": "M", "children": [
        {"name": "Pad", "template": "Templates/Pad", "components": [{"type": "Test.Probe", "override": true}]}]}})");
    Write("Templates/Untemplated", R"({"type": "Template", "root": {"name": "U", "children": [
        {"name": "Bare", "components": [{"type": "Test.Probe", "override": true}]}]}})");
    // The error locates the node by object names from the root down, here root "M" and child
    // "Pad", and not by the template path.
    EXPECT_NE(LoadError("Templates/Missing").find("M/Pad"), std::string::npos) << LoadError("Templates/Missing");
    EXPECT_NE(LoadError("Templates/Missing").find("the template has no Test.Probe on its root"), std::string::npos);
    EXPECT_NE(LoadError("Templates/Untemplated").find("only a node made from a template"), std::string::npos)
        << LoadError("Templates/Untemplated");
}

}  // namespace
