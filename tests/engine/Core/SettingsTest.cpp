/*
 * Checks the order in which settings sources win, the error for a shipped file that does not
 * parse, and the log's global switch. The fixture writes a shipped file and a user file that
 * overlap in part, so the value read back tells which source it came from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tessera-settings-" + std::to_string(::getpid()));
        fs::create_directories(root / "settings");
        fs::create_directories(root / "data");
        std::ofstream(root / "settings" / "game.json") << R"({"speed": 1.5, "name": "base", "lives": 3, "on": true})";
        std::ofstream(root / "data" / "settings.json") << R"({"game": {"name": "user", "lives": 5}})";
    }
    void TearDown() override {
        unsetenv("TESSERA_SETTING__game__lives");
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(SettingsTest, UserFileOverridesContentAndEnvironmentOverridesBoth) {
    // Set before Settings is built; lives then has three candidates, 3, 5 and 9, and the
    // environment's 9 wins.
    setenv("TESSERA_SETTING__game__lives", "9", 1);
    Settings s((root / "settings").string(), (root / "data").string());
    EXPECT_FLOAT_EQ(s.GetFloat("game", "speed", 0), 1.5f);
    EXPECT_EQ(s.GetString("game", "name", ""), "user");
    EXPECT_EQ(s.GetInt("game", "lives", 0), 9);
    EXPECT_TRUE(s.GetBool("game", "on", false));
    EXPECT_EQ(s.GetInt("game", "absent", 42), 42);
    EXPECT_EQ(s.GetInt("nofile", "x", 7), 7);
    s.Set("game", "speed", 3);
    EXPECT_FLOAT_EQ(s.GetFloat("game", "speed", 0), 3.0f);
}

TEST_F(SettingsTest, ABrokenSettingsFileIsAnErrorNamingIt) {
    std::ofstream(root / "settings" / "bad.json") << "{ nope";
    Settings s((root / "settings").string(), (root / "data").string());
    // The constructor stands outside the try block: a broken file must not stop construction, and
    // the error comes from asking for that file.
    try {
        s.File("bad");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
    }
}

TEST(LogTest, TheGlobalSwitchSilencesDebugAndInfoButNotErrors) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    Log::SetEnabled(false);
    Log::Debug("GameStatus Play");
    Log::Info("info");
    Log::Error("broken");
    // The switch and the sink are global, so both are put back before lines goes out of scope.
    Log::SetEnabled(true);
    Log::Debug("again");
    Log::SetSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"broken", "again"}));
}

}  // namespace
