// A field of the wrong kind, an unknown field, a reference that goes nowhere or to the wrong thing: each fails
// the load with a message naming the file, the object path, the field and what was expected.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ContentFolder.h"

using ::testing::HasSubstr;

namespace {

struct ErrorCase {
    const char* name;
    // Placed after the type member in the JSON text, so it must be one or more complete members
    // without a trailing comma.
    const char* fields;  // JSON members of a Test.Sample in "Data/Bad"
    // Substrings that must all occur in the message. The file path and "[Test.Sample]" are checked
    // for every row and need not be listed.
    std::vector<std::string> mentions;
};

class SampleFieldErrorTest : public AssetTestSupport::ContentFolder, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SampleFieldErrorTest, NamesFileFieldAndWhatWasExpected) {
    Write("Data/Bad", std::string(R"({"type": "Test.Sample", )") + GetParam().fields + "}");
    // The good asset, the template and the scene exist so that a row naming one of them fails for
    // the intended reason and not because the asset is missing. "Data/Good" as a plain string, for
    // example, names a loadable asset, so only the spelling of the reference is wrong.
    Write("Data/Good", R"({"type": "Test.Sample"})");
    Write("Templates/Solo", R"({"type": "Template", "root": {"name": "Solo"}})");
    Write("Stages/Room", R"({"type": "Scene", "objects": []})");
    // LoadError returns an empty string when the load succeeds, which is why an empty message ends
    // the test here before the text is examined.
    const std::string message = LoadError("Data/Bad");
    ASSERT_FALSE(message.empty()) << "the load should fail";
    // The whole path on disk is expected, built from this test's own temporary folder, and not
    // just the asset path.
    EXPECT_THAT(message, HasSubstr((root_ / "Data/Bad.json").string()));
    EXPECT_THAT(message, HasSubstr("[Test.Sample]"));
    for (const std::string& m : GetParam().mentions) EXPECT_THAT(message, HasSubstr(m));
}

// Nested faults are named by their full route: a member as "_Main._Key", a list element by its
// index from zero. In [{}, {"_Colour": 1}] the empty first record is accepted, so the fault is at
// "_Entries[1]._Colour". "Templates/Gone" is never written by the test, which makes it the missing
// asset of the last row.
INSTANTIATE_TEST_SUITE_P(Kinds, SampleFieldErrorTest, ::testing::Values(
    ErrorCase{"BoolGivenANumber", R"("_Flag": 1)", {"field \"_Flag\"", "expected true or false, got number 1"}},
    ErrorCase{"StringGivenANumber", R"("_Label": 3)", {"field \"_Label\"", "expected a string"}},
    ErrorCase{"FloatGivenAString", R"("_Ratio": "half")", {"field \"_Ratio\"", "expected a number, got string"}},
    ErrorCase{"VectorOfTheWrongLength", R"("_Offset": [1, 2])", {"field \"_Offset\"", "expected 3 numbers"}},
    ErrorCase{"VectorWithAnUnknownAxis", R"("_Offset": {"x": 1, "q": 2})", {"field \"_Offset\"", "unknown axis \"q\""}},
    ErrorCase{"ColourByName", R"("_Tint": "red")", {"field \"_Tint\"", "expected a colour"}},
    ErrorCase{"ColourWithBadHexDigits", R"("_Tint": "#GG0000")", {"field \"_Tint\"", "expected a colour"}},
    ErrorCase{"CurveGivenANumber", R"("_Curve": 5)", {"field \"_Curve\"", "expected a curve"}},
    ErrorCase{"CurveKeyOfThreeNumbers", R"("_Curve": [[0, 1, 2]])", {"field \"_Curve\"", "a curve key is"}},
    ErrorCase{"QuaternionOfTwoNumbers", R"("_Turn": [1, 2])", {"field \"_Turn\"", "expected Euler degrees"}},
    ErrorCase{"RangeOfThreeNumbers", R"("_Range": [1, 2, 3])", {"field \"_Range\"", "expected [min, max]"}},
    ErrorCase{"ListGivenAnObject", R"("_Steps": {"a": 1})", {"field \"_Steps\"", "expected a list"}},
    ErrorCase{"ListElementOfTheWrongKind", R"("_Steps": [0.5, "x"])", {"field \"_Steps[1]\"", "expected a number"}},
    ErrorCase{"RecordGivenAList", R"("_Main": [1])", {"field \"_Main\"", "expected an object"}},
    ErrorCase{"RecordMemberOfTheWrongKind", R"("_Main": {"_Key": 4})", {"field \"_Main._Key\"", "expected a string"}},
    ErrorCase{"RecordInAListWithAnUnknownMember", R"("_Entries": [{}, {"_Colour": 1}])",
              {"field \"_Entries[1]._Colour\"", "unknown field", "has: _Key, _Weight, _Tags)"}},
    ErrorCase{"UnknownField", R"("_Colour": 1)", {"field \"_Colour\"", "unknown field (Test.Sample has: _Flag, "}},
    ErrorCase{"ReferenceGivenAString", R"("_Next": "Data/Good")", {"field \"_Next\"", "expected {\"ref\": id}, {\"asset\": path} or null"}},
    ErrorCase{"InTreeReferenceInADataAsset", R"("_Next": {"ref": "x"})", {"field \"_Next\"", "can only point inside an object tree"}},
    ErrorCase{"AssetOfTheWrongType", R"("_Next": {"asset": "Templates/Solo"})", {"field \"_Next\"", "\"Templates/Solo\" is not of the field's type"}},
    ErrorCase{"SceneAsAnAsset", R"("_Next": {"asset": "Stages/Room"})", {"field \"_Next\"", "a scene cannot be referenced as an asset"}},
    ErrorCase{"MissingAsset", R"("_Template": {"asset": "Templates/Gone"})", {"field \"_Template\"", "Templates/Gone", "missing asset"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TreeCase {
    const char* name;
    // A complete JSON object that becomes the template's "root" value, unlike the loose members
    // used by the sample rows.
    const char* root;  // the root object of "Templates/Bad"
    // Object paths run from the root down, so "A/B" is child B of root A. A component fault adds
    // its type in brackets.
    std::vector<std::string> mentions;
};

class TreeErrorTest : public AssetTestSupport::ContentFolder, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeErrorTest, NamesFileObjectPathAndField) {
    Write("Templates/Bad", std::string(R"({"type": "Template", "root": )") + GetParam().root + "}");
    // Broken on purpose: a probe's count is given as text. Only the BrokenInnerTemplate row refers
    // to this template, so the other rows fail for their own faults.
    Write("Templates/Inner", R"({"type": "Template", "root": {"name": "Inner", "components": [{"type": "Test.Probe", "_Count": "many"}]}})");
    const std::string message = LoadError("Templates/Bad");
    ASSERT_FALSE(message.empty()) << "the load should fail";
    // The outer file must be named even when the fault lies in the inner template, so that the
    // message leads from the asset asked for to the broken one.
    EXPECT_THAT(message, HasSubstr((root_ / "Templates/Bad.json").string()));
    for (const std::string& m : GetParam().mentions) EXPECT_THAT(message, HasSubstr(m));
}

// Objects and components share one set of ids within a tree, so a component that reuses its own
// object's id is a duplicate. In the wrong-type row, "b" exists but names an object, while the
// field takes a probe. A broken inner template gives two locations: the place that uses it, then
// the inner file, object and field. The unnamed child appears there as "A/Inner".
INSTANTIATE_TEST_SUITE_P(Trees, TreeErrorTest, ::testing::Values(
    TreeCase{"DuplicateObjectId", R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})",
             {"A/B", "field \"id\"", "duplicate id \"x\""}},
    TreeCase{"DuplicateComponentId", R"({"name": "A", "id": "x", "components": [{"type": "Test.Probe", "id": "x"}]})",
             {"A [Test.Probe] field \"id\"", "duplicate id"}},
    TreeCase{"ReferenceToTheWrongType", R"({"name": "A", "components": [{"type": "Test.Probe", "_Partner": {"ref": "b"}}], "children": [{"name": "B", "id": "b"}]})",
             {"A [Test.Probe] field \"_Partner\"", "names something of the wrong type"}},
    TreeCase{"DanglingReferenceInAChild", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Test.Probe", "_Target": {"ref": "nobody"}}]}]})",
             {"A/B [Test.Probe] field \"_Target\"", "dangling reference {\"ref\": \"nobody\"}"}},
    TreeCase{"MissingTemplate", R"({"name": "A", "children": [{"name": "B", "template": "Templates/Gone"}]})",
             {"A/B field \"template\"", "Templates/Gone", "missing asset"}},
    TreeCase{"BrokenInnerTemplate", R"({"name": "A", "children": [{"template": "Templates/Inner"}]})",
             {"A/Inner field \"template\"", "Templates/Inner.json: Inner [Test.Probe] field \"_Count\""}},
    TreeCase{"UnknownLayerName", R"({"name": "A", "layer": "Cloud"})", {"A field \"layer\"", "unknown layer name \"Cloud\""}},
    TreeCase{"UnknownComponentField", R"({"name": "A", "components": [{"type": "Test.Probe", "_Colour": 1}]})",
             {"A [Test.Probe] field \"_Colour\"", "unknown field (Test.Probe has: "}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
