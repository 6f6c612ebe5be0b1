/*
 * Loads fixture content through the runtime's asset database and checks both what arrives and how
 * faults are reported. One data asset is read field by field, broken files must throw an
 * AssetError whose text locates the fault, and a broken scene must fail in the step that loads it.
 * Copying is covered too: a copy's references are redirected to the copy when they point inside
 * the copied tree and kept when they point outside. Expected values mirror the fixture files, so
 * the two have to change together.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "../Support/Sample.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

using namespace Engine;
using TestSupport::Probe;
using TestSupport::Sample;
using ::testing::HasSubstr;

namespace {

class AssetTest : public TestSupport::RuntimeTest {
protected:
    AssetDatabase& Assets() { return Rt().Assets(); }
};

TEST_F(AssetTest, ReadsEveryDesignerFieldKind) {
    auto* s = Assets().Load<Sample>("Data/Sample");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->_Flag);
    EXPECT_EQ(s->_Number, -4);
    EXPECT_FLOAT_EQ(s->_Ratio, 0.25f);
    EXPECT_EQ(s->_Label, "名前");
    EXPECT_EQ(s->_Mood, TestSupport::Mood::Angry) << "enum by name";
    EXPECT_EQ(s->_OtherMood, TestSupport::Mood::Busy) << "enum by number";
    EXPECT_EQ(s->_Size, Vector2(2, 3));
    EXPECT_EQ(s->_Offset, Vector3(1, 0, -2)) << "named axes leave the others at their defaults";
    EXPECT_EQ(s->_Extra, Vector4(1, 2, 3, 4));
    // Rotations are compared by the angle between them, which allows for rounding that an exact
    // comparison of components would reject.
    EXPECT_LT(Math::Angle(s->_Turn, Math::Euler(0, 90, 0)), 1e-3f);
    EXPECT_FLOAT_EQ(s->_Tint.r, 1.0f);
    // Alpha is a byte scaled to 0..1: 128 / 255 is about 0.502, not exactly one half.
    EXPECT_NEAR(s->_Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s->_Curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(s->_Range.max, 1.5f);
    EXPECT_THAT(s->_Steps, ::testing::ElementsAre(0.1f, 0.2f));
    EXPECT_EQ(s->_Main._Weight, 3);
    EXPECT_THAT(s->_Main._Tags, ::testing::ElementsAre(1, 2));
    // This has to stop the test on a wrong size, because the lines below index both entries.
    ASSERT_EQ(s->_Entries.size(), 2u);
    EXPECT_EQ(s->_Entries[0]._Weight, 1) << "a missing member keeps its default";
    EXPECT_EQ(s->_Entries[1]._Key, "c");
    ASSERT_TRUE(s->_Template);
    EXPECT_EQ(s->_Template->Name(), "Pair");
    EXPECT_FALSE(s->_Template->ActiveInHierarchy()) << "a template prototype never runs";
    ASSERT_TRUE(s->_Next);
    EXPECT_EQ(s->_Next->_Number, 2);
    // Comparing pointers shows that the second load returns the same object and not an equal copy.
    EXPECT_EQ(Assets().Load<Sample>("Data/Sample"), s) << "assets load once";
}

struct BrokenCase {
    const char* path;
    // Pieces that must each occur somewhere in the message; their order and the text between them
    // are not checked.
    std::vector<std::string> mentions;
};

class BrokenAssetTest : public AssetTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssetTest, FailsWithAMessageNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    try {
        Assets().LoadObject(c.path);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "loading " << c.path << " should fail";
    } catch (const AssetError& e) {
        for (const std::string& m : c.mentions) EXPECT_THAT(e.what(), HasSubstr(m));
    }
}

// A piece such as "A " ends in a space so that it matches the object A itself and not a longer
// path like "A/B".
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssetTest,
    ::testing::Values(
        BrokenCase{"Broken/UnknownField", {"Broken/UnknownField.json", "A/B", "Test.Probe", "\"_Colour\"", "unknown field"}},
        BrokenCase{"Broken/Dangling", {"Broken/Dangling.json", "A ", "\"_Partner\"", "dangling", "nobody"}},
        BrokenCase{"Broken/MissingAsset", {"Broken/MissingAsset.json", "\"_Next\"", "Data/DoesNotExist", "missing"}},
        BrokenCase{"Broken/BadEnum", {"Broken/BadEnum.json", "\"_Mood\"", "Sleepy", "Calm, Busy, Angry"}},
        BrokenCase{"Broken/NotJson", {"Broken/NotJson.json", "not valid JSON"}},
        BrokenCase{"Broken/Nowhere", {"Broken/Nowhere", "missing asset"}}));

TEST_F(AssetTest, WrongFieldTypeInASceneFailsTheLoadWithFileObjectAndField) {
    // The request stays outside the try block because it only asks for the scene. The load runs,
    // and throws, inside the next Step.
    Rt().Scenes().LoadScene("BrokenScene");
    try {
        harness->Step();
        FAIL() << "the broken scene should not load";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Broken/BadFieldType.json: A [Test.Probe] field \"_Count\": expected an integer"));
    }
}

TEST_F(AssetTest, InstantiatedCopiesAreIndependentAndPointIntoThemselves) {
    SceneObject* proto = Assets().LoadTemplate("Templates/Pair");
    SceneObject* a = Instantiate(proto);
    SceneObject* b = Instantiate(proto, Vector3(5, 0, 0), Math::Identity);
    // Both copies get the same checks, since the second comes from the overload with a position
    // and rotation. The partner links must lead to the probes of the same copy, not to those of
    // the prototype or of the other copy.
    for (SceneObject* copy : {a, b}) {
        auto* left = copy->GetComponent<Probe>();
        auto* right = copy->Find("Right")->GetComponent<Probe>();
        EXPECT_EQ(left->_Partner.Get(), right);
        EXPECT_EQ(right->_Partner.Get(), left);
        EXPECT_EQ(left->_Target.Get(), copy);
        EXPECT_EQ(left->_Count, 3);
        EXPECT_EQ(copy->Tag(), "Player");
        EXPECT_TRUE(copy->ActiveInHierarchy());
    }
    EXPECT_EQ(b->GetTransform().Position(), Vector3(5, 0, 0));
    // Only one copy changes: it becomes 99 while the other copy and the prototype keep 3, so no
    // component is shared.
    a->GetComponent<Probe>()->_Count = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->_Count, 3);
    EXPECT_EQ(proto->GetComponent<Probe>()->_Count, 3);

    // A reference to something outside the copied tree is kept as it is.
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* live = SceneObject::Create("Live");
    Probe* p = live->AddComponent<Probe>();
    p->_Target = outside;
    // A self-reference lies inside the copied tree, so the copy's partner must be the copy's own
    // probe, while the target set above stays the outside object.
    p->_Partner = p;
    SceneObject* copy = Instantiate(live);
    EXPECT_EQ(copy->GetComponent<Probe>()->_Target.Get(), outside);
    EXPECT_EQ(copy->GetComponent<Probe>()->_Partner.Get(), copy->GetComponent<Probe>());
}

TEST_F(AssetTest, InstantiatingAnUnregisteredComponentIsAClearError) {
    // The local type has no registration, and Instantiate must throw for it instead of leaving the
    // component out of the copy.
    class CodeOnly : public Behaviour {};
    SceneObject* o = SceneObject::Create("Odd");
    o->AddComponent<CodeOnly>();
    EXPECT_THROW(Instantiate(o), std::logic_error);
}

TEST_F(AssetTest, ListsContentFilesByAssetPath) {
    auto all = Assets().List("Data");
    // Paths come back without the .json extension. ElementsAre also fixes their order and rejects
    // extra entries.
    EXPECT_THAT(all, ::testing::ElementsAre("Data/Sample", "Data/Second"));
    // A path that climbs out of the content folder with ".." is refused with an error.
    EXPECT_THROW(Assets().Resolve("../etc/passwd"), AssetError);
}

}  // namespace
