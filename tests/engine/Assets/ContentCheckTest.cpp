// The content check reports every fault of a folder, one line each, naming the file, the object path
// and the field; a folder without a build list is a fault, not an empty success.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

#include "../Support/Probe.h"
#include "engine/Assets/ContentCheck.h"
#include "engine/Testing/Harness.h"

using namespace Engine;
using ::testing::UnorderedElementsAreArray;

namespace {

std::unique_ptr<Testing::Harness> HarnessOn(const std::string& root) {
    Testing::HarnessOptions o;
    o.contentRoot = root;
    return std::make_unique<Testing::Harness>(o);
}

TEST(ContentCheckTest, ReportsEachBuildListSceneLoopAndFileFaultOnce) {
    const std::string root = TESSERA_TEST_FIXTURES "/checked";
    auto harness = HarnessOn(root);
    ContentCheck check(harness->GetRuntime());
    // Stand-ins for components that open a scene as they start: A opens B, and B opens A again.
    check.AddAutomaticLoad("Test.Spawner", 1);
    check.AddAutomaticLoad("Test.Quitter", 0);
    ASSERT_TRUE(check.CheckBuildList());
    check.CheckAssets();
    check.CheckFiles();

    const std::string build = root + "/build.json: ";
    using ::testing::Eq;
    const std::vector<::testing::Matcher<std::string>> expected = {
        Eq(build + "scenes[2] field \"name\": \"A\" appears twice (also scenes[0])"),
        Eq(build + "scenes[3] field \"path\": no scene file \"scenes/Gone\""),
        Eq(build + "scenes[4] field \"path\": \"Data/Look\" is not a scene (\"type\": \"Scene\")"),
        Eq(build + "scenes[5] field \"path\": \"scenes/B\" appears twice (also scenes[1])"),
        Eq(build + "scenes[6] field \"name\": expected a non-empty string"),
        Eq(root + "/scenes/B.json: Back [Test.Quitter]: the scene loads itself in an endless loop (A -> B -> A)"),
        // One line per file, however many values name it.
        Eq(root + "/scenes/A.json: Picture [Engine.SpriteRenderer] field \"_Sprite\": cannot open the picture \"Pictures/Gone\": " +
            root + "/Pictures/Gone: missing asset (no file with that path)"),
        ::testing::StartsWith(root + "/scenes/A.json: Noise [Engine.SoundPlayer] field \"_ClipPath\": cannot open the sound \"Sounds/Noise\": " + root +
            "/Sounds/Noise.wav: not a readable WAVE sound"),
        Eq(root + "/Data/Look.json [Engine.Material] field \"_MainTex\": cannot open the picture \"Pictures/NotPng\": " + root +
            "/Pictures/NotPng.png: not a readable PNG (unknown image type)"),
        Eq(root + "/Data/Look.json [Engine.Material] field \"_Shader\": cannot open the shader \"absent\": " + root +
            "/shaders/absent: missing asset (no file with that path)"),
        Eq(root + "/Data/Bent.json [Engine.Material] field \"_Shader\": cannot open the shader \"bent\": shader bent: needs an "
                  "`#ifdef VERTEX` and an `#ifdef FRAGMENT` section"),
    };
    EXPECT_THAT(check.Faults(), UnorderedElementsAreArray(expected));
}

// A folder the game cannot start from is a fault, never "0 faults".
TEST(ContentCheckTest, AFolderTheGameCannotStartFromIsAFault) {
    struct Case {
        const char* folder;
        bool listRead;  // whether the rest of the folder can be checked
        std::string fault;
    };
    const Case cases[] = {
        {"/input", false, ": not a content folder (no build.json)"},
        {"/empty-build", true, "/build.json field \"scenes\": lists no scenes; the game starts at build index 0"},
    };
    for (const Case& c : cases) {
        const std::string root = std::string(TESSERA_TEST_FIXTURES) + c.folder;
        auto harness = HarnessOn(root);
        ContentCheck check(harness->GetRuntime());
        EXPECT_EQ(check.CheckBuildList(), c.listRead) << c.folder;
        EXPECT_THAT(check.Faults(), ::testing::ElementsAre(root + c.fault)) << c.folder;
    }
}

}  // namespace
