/*
 * Checks how text is looked up by key, first through scenes loaded from a temporary content
 * folder, then through the static language and parsing functions alone. The scene tests share a
 * fixture that writes two scenes with different tables, so the text returned for Common_Ok tells
 * which table is in use. The loaded table is static state that outlives a scene, which is why the
 * fixture unloads it before and after each test. The last tests need no harness: they cover the
 * language mapping, the shipped table and malformed input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Testing/Harness.h"
#include "game/Utility/TextData.h"

using Tessera::Utility::AppLanguage;
using Tessera::Utility::TextData;
namespace fs = std::filesystem;

namespace {

// Two scenes, each with a text table object naming its own table file.
class TextDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextData::Unload();
        std::string tmpl = (fs::temp_directory_path() / "tessera-text-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `tmpl` holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "text");
        Put("build.json", R"({"scenes": [{"name": "A", "path": "scenes/A"}, {"name": "B", "path": "scenes/B"}]})");
        // The scene names its table without an extension: text/A stands for the file text/A.json.
        for (const char* s : {"A", "B"})
            Put(std::string("scenes/") + s + ".json",
                std::string(R"({"type": "Scene", "objects": [{"name": "Text", "components": [{"type": "Utility.TextData", "_Json": "text/)") +
                    s + R"("}]}]})");
        // In this raw string the JSON text holds an escaped backslash followed by n, so parsing
        // yields those two characters and not a line break. TextData has to turn them into one,
        // while the backslash in "Plain" must survive.
        Put("text/A.json", R"({"Text": {"Common_Ok": "OK", "Two": "上の行\\n下の行", "Many": "a\\nb\\nc", "Plain": "a\\b", "Hello_en": "hi"}})");
        Put("text/B.json", R"({"Text": {"Common_Ok": "B table"}})");
        Engine::Testing::HarnessOptions o;
        o.contentRoot = root.string();
        // Built last, because the content root it is given must already hold the build list,
        // scenes and tables.
        harness = std::make_unique<Engine::Testing::Harness>(o);
    }
    // The harness goes first, so its scenes are gone before the table is unloaded and the folder
    // deleted.
    void TearDown() override {
        harness.reset();
        TextData::Unload();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // The parent folder must already exist.
    void Put(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
    std::unique_ptr<Engine::Testing::Harness> harness;
};

TEST_F(TextDataTest, LooksUpKeysWithLineBreaks) {
    EXPECT_EQ(TextData::Get("Common_Ok"), "");  // nothing loaded yet
    EXPECT_FALSE(TextData::IsInstancing());
    harness->LoadScene("A");
    ASSERT_TRUE(TextData::IsInstancing());
    struct Case {
        const char* key;
        const char* text;
    };
    // "Hello" exists in the table only as Hello_en. Under Japanese, whose suffix is empty, the
    // lookup finds nothing and returns an empty string, as for a key that is missing altogether.
    for (const Case c : {Case{"Common_Ok", "OK"}, Case{"Two", "上の行\n下の行"}, Case{"Many", "a\nb\nc"},
                         Case{"Plain", "a\\b"}, Case{"Missing", ""}, Case{"Hello", ""}})
        EXPECT_EQ(TextData::Get(c.key), c.text) << c.key;
    EXPECT_EQ(TextData::Font(), "");  // Japanese keeps the default font
}

TEST_F(TextDataTest, LaterInstanceRemovesItselfWhileTheFirstLives) {
    harness->LoadScene("A");
    // Additive loading keeps scene A and its text object alive, which makes the one in B the
    // duplicate.
    harness->GetRuntime().Scenes().LoadScene("B", Engine::LoadSceneMode::Additive);
    harness->Step(2);  // the load, then the duplicate's removal
    Engine::Scene* b = harness->GetRuntime().Scenes().GetSceneByName("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Find("Text"), nullptr);
    // Scene B's table would give "B table" here, so "OK" shows that the first table is still in
    // use.
    EXPECT_EQ(TextData::Get("Common_Ok"), "OK");
}

TEST_F(TextDataTest, InstanceOfALaterSceneRegistersWithoutParsingAgain) {
    harness->LoadScene("A");
    harness->LoadScene("B");  // single: scene A and its text object are gone
    harness->Step();
    EXPECT_TRUE(TextData::IsInstancing());
    ASSERT_NE(harness->GetRuntime().Scenes().GetSceneByName("B")->Find("Text"), nullptr);
    // B's object is now the registered instance, yet the text still comes from A's table, because
    // the loaded table is kept across the scene change.
    EXPECT_EQ(TextData::Get("Common_Ok"), "OK");
}

// Chinese without a variant shares the simplified entries, and Other falls back to English.
TEST(TextDataLanguage, SuffixAndFontResourcePerLanguage) {
    using L = AppLanguage::LanguageType;
    struct Case {
        L language;
        const char* suffix;
        const char* font;
    };
    for (const Case c : {Case{L::Japanese, "", ""}, Case{L::Chinese, "_cn", "Font/cn"}, Case{L::ChineseSimplified, "_cn", "Font/cn"},
                         Case{L::ChineseTraditional, "_tw", "Font/tw"}, Case{L::English, "_en", "Font/en"}, Case{L::Other, "_en", "Font/en"}}) {
        EXPECT_EQ(TextData::LanguageCodeOf(c.language), c.suffix);
        EXPECT_EQ(TextData::FontResourceOf(c.language), c.font);
    }
    EXPECT_EQ(AppLanguage::Language(), L::Japanese);
}

TEST(TextDataTable, ShippedTableHoldsTheKeysTheGameUses) {
    std::ifstream in(std::string(TESSERA_TEST_FIXTURES) + "/../../content/text/TextTable.json");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TextData::JsonFormat table = TextData::Parse(text);
    // `at` throws on an absent key, so a key lost from the table fails the test just as an empty
    // text does.
    for (const char* key : {"StageNo", "Bonus", "Common_Ok", "Share", "LocalNotification"})
        EXPECT_FALSE(table.Text.at(key).empty()) << key;
    EXPECT_NE(table.Text.at("StageNo").find("{x}"), std::string::npos);
}

// In order: a top level that is no object, no "Text" entry, a text that is a number, and JSON cut
// short. Any exception type passes.
TEST(TextDataTable, MalformedTablesAreRejected) {
    for (const char* bad : {"[]", R"({"Other": {}})", R"({"Text": {"a": 1}})", "{"})
        EXPECT_ANY_THROW(TextData::Parse(bad)) << bad;
}

}  // namespace
