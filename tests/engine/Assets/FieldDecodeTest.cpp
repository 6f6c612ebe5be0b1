// Each designer-field kind read from its accepted JSON spellings.
#include <gtest/gtest.h>

#include <functional>

#include "../Support/Sample.h"
#include "ContentFolder.h"

using namespace Engine;
using TestSupport::Sample;

namespace {

struct DecodeCase {
    const char* name;
    // Spliced in after the type member and its comma, so the text needs at least one member and no
    // trailing comma.
    const char* fields;  // JSON members of a Test.Sample
    std::function<void(const Sample&)> check;
};

class FieldDecodeTest : public AssetTestSupport::ContentFolder, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(FieldDecodeTest, ReadsTheSpelling) {
    // For the EmptyList row the file reads {"type": "Test.Sample", "_Steps": []}. Fields the row
    // leaves out are absent from the file, so each check looks only at the field its row sets.
    Write("Data/It", std::string(R"({"type": "Test.Sample", )") + GetParam().fields + "}");
    const Sample* s = Assets().Load<Sample>("Data/It");
    ASSERT_NE(s, nullptr);
    GetParam().check(*s);
}

// The tolerance absorbs the rounding of hex bytes: 0x33 is 51, and 51 / 255 gives 0.2; 0xcc is
// 204, which gives 0.8.
void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-6f);
    EXPECT_NEAR(c.g, g, 1e-6f);
    EXPECT_NEAR(c.b, b, 1e-6f);
    EXPECT_NEAR(c.a, a, 1e-6f);
}

// Row names become test names through the last argument, so each must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldDecodeTest, ::testing::Values(
    DecodeCase{"ColourOfThreeNumbersIsOpaque", R"("_Tint": [0.5, 0.25, 1])",
               [](const Sample& s) { ExpectColor(s._Tint, 0.5f, 0.25f, 1, 1); }},
    DecodeCase{"ColourOfFourNumbers", R"("_Tint": [0.5, 0.25, 1, 0.125])",
               [](const Sample& s) { ExpectColor(s._Tint, 0.5f, 0.25f, 1, 0.125f); }},
    DecodeCase{"ColourOfSixHexDigitsIsOpaque", R"("_Tint": "#33cc00")",
               [](const Sample& s) { ExpectColor(s._Tint, 0.2f, 0.8f, 0, 1); }},
    DecodeCase{"ColourOfEightHexDigits", R"("_Tint": "#FF000033")",
               [](const Sample& s) { ExpectColor(s._Tint, 1, 0, 0, 0.2f); }},
    DecodeCase{"CurveAsAnObjectWithKeys", R"("_Curve": {"keys": [[0, 1], [2, 5]]})",
               [](const Sample& s) { EXPECT_FLOAT_EQ(s._Curve.Evaluate(1), AnimationCurve({{0, 1, 0, 0}, {2, 5, 0, 0}}).Evaluate(1)); }},
    DecodeCase{"CurveKeysWithTangents", R"("_Curve": [[0, 0, 0, 3], [1, 1, -2, 0]])",
               [](const Sample& s) {
                   // The four numbers of a JSON key are taken in the same order as the four of a
                   // key written in code.
                   const AnimationCurve expected({{0, 0, 0, 3}, {1, 1, -2, 0}});
                   // Samples lie strictly between the keys, where the tangents shape the curve; at
                   // the keys themselves only the values would be compared.
                   for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_FLOAT_EQ(s._Curve.Evaluate(t), expected.Evaluate(t)) << t;
                   // Guards against tangents being dropped: with all of them zero the midpoint
                   // must come out different, so the match above cannot be had from key values
                   // alone.
                   EXPECT_NE(s._Curve.Evaluate(0.5f), AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}).Evaluate(0.5f));
               }},
    DecodeCase{"QuaternionAsXYZW", R"("_Turn": [0, 0.7071068, 0, 0.7071068])",
               [](const Sample& s) { EXPECT_LT(Math::Angle(s._Turn, Math::Euler(0, 90, 0)), 1e-3f); }},
    DecodeCase{"RangeAsAPair", R"("_Range": [-1, 4])",
               [](const Sample& s) {
                   // The first number of the pair is the minimum and the second the maximum.
                   EXPECT_FLOAT_EQ(s._Range.min, -1);
                   EXPECT_FLOAT_EQ(s._Range.max, 4);
               }},
    DecodeCase{"VectorAsAList", R"("_Offset": [1, 2, 3])", [](const Sample& s) { EXPECT_EQ(s._Offset, Vector3(1, 2, 3)); }},
    DecodeCase{"NullReference", R"("_Next": null)", [](const Sample& s) { EXPECT_FALSE(s._Next); }},
    DecodeCase{"EmptyList", R"("_Steps": [])", [](const Sample& s) { EXPECT_TRUE(s._Steps.empty()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
