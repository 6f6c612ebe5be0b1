// Values outside their field's type, and trees nested without bound, are content faults naming the
// file, the object path and the field; nothing is truncated, wrapped or left to overflow the stack.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../Support/Fixture.h"
#include "../Support/Sample.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/FieldCodec.h"

using namespace Engine;
using ::testing::HasSubstr;

namespace {

struct RangeCase {
    const char* asset;
    std::string where;  // file, object path, owner and field, as the message starts
    std::string why;
};

// "L/L/.../L", `levels` names long.
std::string DeepPath(int levels) {
    // DeepPath(3) gives "L/L/L": the first name is written here and the loop adds the other two.
    std::string path = "L";
    for (int i = 1; i < levels; ++i) path += "/L";
    return path;
}

class FieldRangeTest : public TestSupport::RuntimeTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FieldRangeTest, IsAFaultNamingFileObjectAndField) {
    const RangeCase& c = GetParam();
    try {
        Rt().Assets().LoadObject(c.asset);
        FAIL() << c.asset << " should not load";
    } catch (const AssetError& e) {
        // Place and reason are joined into one substring, so the message must have them next to
        // each other and in this order; finding both somewhere in the text is not enough.
        EXPECT_THAT(e.what(), HasSubstr(std::string(TESSERA_TEST_FIXTURES) + "/content/" + c.where + ": " + c.why));
    }
}

// Several numbers are chosen because narrowing would hide them. 4294967296 is 2^32, which cut to
// 32 bits becomes 0, an allowed layer number, so the range must be checked before the value is
// converted. 1e+39 exceeds the largest float, about 3.4e38. DeepPath(101) names the first object
// past the limit of 100 levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRangeTest,
    ::testing::Values(
        RangeCase{"Broken/EnumNumber", "Broken/EnumNumber.json [Test.Sample] field \"_Mood\"",
                  "3 is not a declared value (expected one of Calm, Busy, Angry)"},
        RangeCase{"Broken/IntTooBig", "Broken/IntTooBig.json [Test.Sample] field \"_Number\"",
                  "4294967296 is outside the field's range (-2147483648 to 2147483647)"},
        RangeCase{"Broken/NestedIntTooSmall", "Broken/NestedIntTooSmall.json [Test.Sample] field \"_Entries[1]._Weight\"",
                  "-3000000000 is outside the field's range"},
        RangeCase{"Broken/Fraction", "Broken/Fraction.json [Test.Sample] field \"_Main._Tags[1]\"",
                  "expected an integer, got number 2.5"},
        RangeCase{"Broken/FloatTooBig", "Broken/FloatTooBig.json [Test.Sample] field \"_Ratio\"",
                  "1e+39 is outside the range of a float"},
        // A built-in shape is a closed set: a misspelt name would draw nothing, without a word.
        RangeCase{"Broken/UnknownShape", "Broken/UnknownShape.json: A [Engine.MeshFilter] field \"_Primitive\"",
                  "unknown value \"Cubey\" (expected one of None, Sphere, Capsule, Cylinder, Cube, Plane, Quad)"},
        RangeCase{"Broken/HugeLayer", "Broken/HugeLayer.json: A/B field \"layer\"", "4294967296 is outside the field's range (0 to 31)"},
        RangeCase{"Broken/NameNotText", "Broken/NameNotText.json: A field \"name\"", "expected a string, got number 7"},
        RangeCase{"Broken/DeepTree", "Broken/DeepTree.json: " + DeepPath(101), "objects nested deeper than 100 levels"}));

TEST(FieldValueTest, ANumberThatFitsIsReadWhateverItsJsonKind) {
    // File, object path, owner and field, in that order. An empty owner leaves out the bracketed
    // type, giving messages that start like "f.json: A field".
    ReadContext ctx{"f.json", "A", "", "x"};
    // An unsigned char field is read as a number from 0 to 255. Wrapping would turn 256 into 0 and
    // -1 into 255, so both must throw.
    unsigned char small = 0;
    ReadField(small, nlohmann::json(255u), ctx);
    EXPECT_EQ(small, 255);
    EXPECT_THROW(ReadField(small, nlohmann::json(256), ctx), AssetError);
    EXPECT_THROW(ReadField(small, nlohmann::json(-1), ctx), AssetError);
    long long big = 0;
    // Written as a subtraction because 9223372036854775808 does not fit a long long literal. This
    // is the smallest value the type holds.
    ReadField(big, nlohmann::json(-9223372036854775807LL - 1), ctx);
    EXPECT_EQ(big, -9223372036854775807LL - 1);
    // The largest unsigned 64-bit value: converted to a signed one it would become -1, so it must
    // be refused here yet accepted by the unsigned field below.
    EXPECT_THROW(ReadField(big, nlohmann::json(18446744073709551615ULL), ctx), AssetError);
    unsigned long long huge = 0;
    ReadField(huge, nlohmann::json(18446744073709551615ULL), ctx);
    EXPECT_EQ(huge, 18446744073709551615ULL);
    TestSupport::Mood mood{};
    // Enum numbers are matched against declared values and not positions: 7 is accepted for Angry,
    // the third name, while 3 is refused in the cases above.
    ReadField(mood, nlohmann::json(7), ctx);
    EXPECT_EQ(mood, TestSupport::Mood::Angry) << "a declared number away from its position";
}

TEST(FieldValueTest, AValueNestedWithoutBoundIsReportedWithoutDumpingIt) {
    nlohmann::json deep = nlohmann::json::array();
    nlohmann::json* at = &deep;
    // Each round adds an array inside the innermost one and moves the pointer down to it, so the
    // depth is built without recursion. The pointer stays valid because no array gets a second
    // element.
    for (int i = 0; i < 200000; ++i) at = &at->emplace_back(nlohmann::json::array());
    ReadContext ctx{"f.json", "A", "", "_Label"};
    std::string out;
    try {
        ReadField(out, deep, ctx);
        FAIL();
    } catch (const AssetError& e) {
        // The whole message is compared, so the nested content may appear only as "[...]".
        EXPECT_STREQ(e.what(), "f.json: A field \"_Label\": expected a string, got array [...]");
    }
}

}  // namespace

namespace {

TEST(AssetNestingTest, AChainOfTemplatesDeeperThanTheLimitIsAFaultNotAStackOverflow) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("tessera-nesting-" + std::to_string(::getpid()));
    fs::create_directories(root / "T");
    // The message below puts the limit at 32, so the chain has 40 links: T/0 to T/39 each contain
    // the next, and T/40 ends it. Starting at T/16 leaves 25 templates, which fits.
    const int chain = static_cast<int>(AssetDatabase::kMaxNesting) + 8;
    for (int i = 0; i < chain; ++i)
        std::ofstream(root / "T" / (std::to_string(i) + ".json"))
            << R"({"type": "Template", "root": {"name": "N", "children": [{"template": "T/)" << i + 1 << R"("}]}})";
    // The chain ends in a valid template, so depth is the only reason for the load to fail, not a
    // missing asset or a loop.
    std::ofstream(root / "T" / (std::to_string(chain) + ".json")) << R"({"type": "Template", "root": {"name": "End"}})";
    {
        Testing::HarnessOptions o;
        o.contentRoot = root.string();
        Testing::Harness harness(o);
        try {
            harness.GetRuntime().Assets().LoadTemplate("T/0");
            // ADD_FAILURE records the failure and carries on, whereas FAIL would return and skip
            // the removal of the folder.
            ADD_FAILURE() << "a chain of " << chain << " templates should not load";
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("templates contain one another more than 32 deep"));
            // The place reported is in the outermost file, where the asked-for template uses T/1,
            // and not the link at which the limit was reached.
            EXPECT_THAT(e.what(), HasSubstr((root / "T/0.json").string() + ": N/1 field \"template\""));
        }
        // Within the limit the same chain loads.
        EXPECT_NE(harness.GetRuntime().Assets().LoadTemplate("T/16"), nullptr);
    }
    // Runs after the inner block has destroyed the harness that reads from this folder.
    fs::remove_all(root);
}

}  // namespace
