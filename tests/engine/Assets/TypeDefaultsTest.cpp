// The defaults the registry records for each designer field: what a new instance holds, written so that the
// field's reader takes it back unchanged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../Support/Fixture.h"
#include "../Support/Sample.h"
#include "engine/Assets/FieldWriter.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Assets/TypeRegistry.h"

using nlohmann::json;
using TestSupport::Mood;
using TestSupport::Sample;

namespace {

class TypeDefaultsTest : public TestSupport::RuntimeTest {
protected:
    const Engine::TypeInfo& Info(const std::string& name) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Global().Find(name);
        EXPECT_NE(info, nullptr) << name;
        return *info;
    }
    // Reads `fields` into a fresh instance of the type the way content is read, then writes it again.
    json ReadBack(const Engine::TypeInfo& info, const json& fields) {
        std::unique_ptr<Engine::Object> fresh = info.create();
        Engine::ReadContext ctx{"<defaults>", "", info.name, ""};
        info.ReadFields(info.self(fresh.get()), fields, ctx, {});
        json out = json::object();
        for (auto& f : info.fields) f.write(info.self(fresh.get()), out[f.name]);
        return out;
    }
};

TEST_F(TypeDefaultsTest, ANewSampleIsWrittenFieldByFieldInTheFormContentUses) {
    const json d = Info("Test.Sample").Defaults();
    EXPECT_EQ(d["_Flag"], false);
    EXPECT_EQ(d["_Mood"], "Calm") << "a named enum by its name";
    EXPECT_EQ(d["_Turn"], json({0, 0, 0, 1})) << "a rotation as x, y, z, w";
    EXPECT_EQ(d["_Tint"], json({0, 0, 0, 1}));
    EXPECT_EQ(d["_Range"], json({0, 0}));
    EXPECT_EQ(d["_Main"], json({{"_Key", ""}, {"_Weight", 1}, {"_Tags", json::array()}})) << "a record as its fields";
    EXPECT_EQ(d["_Template"], nullptr);
    EXPECT_EQ(d.size(), Info("Test.Sample").fields.size());
}

TEST_F(TypeDefaultsTest, EveryKindOfValueReadsBackAsWritten) {
    // Values away from the defaults, one per kind of field the writer has a rule for.
    Sample s;
    s._Flag = true;
    s._Number = -3;
    s._Ratio = 0.05f;
    s._Label = "rope";
    s._Mood = Mood::Angry;
    s._OtherMood = Mood::Busy;
    s._Size = {1.5f, -2};
    s._Extra = {1, 2, 3, 4};
    s._Turn = glm::normalize(Engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    s._Tint = {0.25f, 0.5f, 1, 0.75f};
    s._Curve = Engine::AnimationCurve({{0, 0, 1, 1}, {1, 2, 0, 0}});
    s._Range = {0.1f, 0.9f};
    s._Steps = {0.1f, 0.2f};
    s._Main._Key = "k";
    s._Entries.resize(2);
    s._Entries[1]._Tags = {4, 5};
    const Engine::TypeInfo& info = Info("Test.Sample");
    json written = json::object();
    for (auto& f : info.fields) f.write(&s, written[f.name]);

    EXPECT_EQ(written["_Ratio"].dump(), "0.05") << "the shortest decimal of the float";
    EXPECT_EQ(written["_Mood"], "Angry") << "a declared number away from its position";
    EXPECT_EQ(written["_OtherMood"], "Busy");
    EXPECT_EQ(written["_Curve"], json({{0, 0, 1, 1}, {1, 2, 0, 0}}));
    EXPECT_EQ(ReadBack(info, written), written);
}

// Written text must not depend on the build's C++ library: the fewest digits that read back as the float,
// from one digit up to the nine a float can need, at the ends of the range and at a power of two.
TEST(ShortestFloat, WritesTheFewestDigitsThatReadBackAsTheSameFloat) {
    struct Case {
        float value;
        double written;
    };
    const Case cases[] = {
        {0.05f, 0.05},          {1.0f / 3.0f, 0.33333334},    {-2.5f, -2.5},       {16777216.0f, 16777216.0},
        {123456.789f, 123456.79}, {3.4028235e38f, 3.4028235e38}, {1e-45f, 1e-45}, {1.17549435e-38f, 1.1754944e-38},
        {0.0f, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Detail::Shortest(c.value), c.written) << c.written;
        EXPECT_EQ(static_cast<float>(Engine::Detail::Shortest(c.value)), c.value) << c.written;
    }
}

TEST_F(TypeDefaultsTest, TheDefaultsOfEveryRegisteredTypeReadBackUnchanged) {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    int creatable = 0;
    for (const Engine::TypeInfo& info : registry.Types()) {
        if (!info.create) continue;
        ++creatable;
        const json defaults = info.Defaults();
        EXPECT_EQ(defaults.size(), info.fields.size()) << info.name << ": every field has a default";
        EXPECT_EQ(ReadBack(info, defaults), defaults) << info.name;
    }
    EXPECT_GT(creatable, 0);
}

}  // namespace
