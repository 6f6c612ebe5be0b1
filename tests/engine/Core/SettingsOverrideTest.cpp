// Overrides a machine supplies (its settings.json and TESSERA_SETTING__ variables) that the shipped files do
// not allow: each is one warning naming where it came from, the key and the value used instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/PhysicsWorldBullet.h"
#include "engine/Testing/Harness.h"

using namespace Engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Builds Settings over a small temporary folder, or over the shipped content for the hang cases,
// and checks both the value left in effect and the warnings logged on the way. The layers stack in
// one order: this shipped text, then the user's settings.json, then the environment, and a
// rejected value leaves what the layer below gave. Overrides are checked while Settings is
// constructed, so files, variables and the Warnings capture must be in place before that. The case
// tables below are written against these values and bounds.
constexpr const char* Shipped = R"({
  "_comment": "a shipped file as a designer writes one",
  "_ranges": {"steps": [1, 32], "rate": [0.001, 0.1], "name": [1, 8], "offset": [-10.0, 10.0], "ids": [0, 31]},
  "steps": 4, "rate": 0.02, "on": true, "name": "base", "offset": [0, 1.5, 0], "ids": {"a": 1}, "free": {}
})";

// Captures warnings for as long as it lives by taking over the process-wide log sink. The sink
// holds this object's address, so the destructor must put an empty one back; otherwise a later log
// line would write into a dead vector. Create it before the Settings under test, because the
// warnings come during construction.
class Warnings {
public:
    Warnings() {
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) lines.emplace_back(line);
        });
    }
    ~Warnings() { Log::SetSink({}); }
    std::vector<std::string> lines;
};

// Gives a test its own settings and data folders and undoes its files and variables afterwards.
// The fixture loads nothing itself: a test writes its overrides first and then calls Make.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders;
        // tests within one process share the name, so the folder is emptied before use.
        root = fs::temp_directory_path() / ("tessera-settings-override-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "settings");
        fs::create_directories(root / "data");
        std::ofstream(root / "settings" / "game.json") << Shipped;
    }
    void TearDown() override {
        // Environment variables outlive the test that set them, so one left behind would override
        // settings in later tests of the same process.
        for (const std::string& v : variables) unsetenv(v.c_str());
        fs::remove_all(root);
    }
    void UserFile(const std::string& text) { std::ofstream(root / "data" / "settings.json") << text; }
    // Records the name before setting it, so TearDown can remove it even when an assertion ends
    // the test early. The final 1 lets the value replace one already in the environment.
    void Env(const std::string& name, const std::string& value) {
        variables.push_back(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    Settings Make() const { return Settings((root / "settings").string(), (root / "data").string()); }
    std::string UserPath() const { return (root / "data" / "settings.json").string(); }

    fs::path root;
    std::vector<std::string> variables;
};

// Checks for exactly one line holding all the fragments, in any order. The ASSERT returns from
// this helper alone, which is enough to keep lines[0] from being read when nothing was logged; the
// caller carries on.
void ExpectOneWarning(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "no warning" : lines[0] + "\n...");
    for (const std::string& f : fragments) EXPECT_NE(lines[0].find(f), std::string::npos) << lines[0] << "\nlacks: " << f;
}

struct Case {
    const char* name;
    const char* text;                    // the override: a user file, or an environment value
    const char* key;                     // of game.json, read back afterwards
    const char* expected;                // the key's value afterwards, as JSON
    std::vector<std::string> fragments;  // of the one warning; none expected when empty
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- <data dir>/settings.json ----

class UserFileCase : public SettingsFolder, public ::testing::WithParamInterface<Case> {};

// An empty fragment list marks an override that must be accepted, so silence is checked instead.
// Otherwise the user file's path joins the fragments here, since it depends on the process id and
// cannot stand in the table.
TEST_P(UserFileCase, IsOneWarningAndTheShippedValueStays) {
    const Case& c = GetParam();
    UserFile(c.text);
    Warnings w;
    const Settings s = Make();
    const json* v = s.Find("game", c.key);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, json::parse(c.expected));
    if (c.fragments.empty()) {
        EXPECT_TRUE(w.lines.empty()) << w.lines[0];
        return;
    }
    std::vector<std::string> fragments = c.fragments;
    fragments.push_back(UserPath());
    ExpectOneWarning(w.lines, fragments);
}

// A rejected value is dropped whole: ids with {"b": 40} stays {"a": 1}, while {"b": 31} is merged
// to {"a": 1, "b": 31}. Bounds are inclusive, so steps 32 and rate 0.001 pass but 0.1001 does not.
// Rows about an unknown key, an unknown file or a broken file read steps back to show that the
// shipped 4 is untouched.
INSTANTIATE_TEST_SUITE_P(
    Settings, UserFileCase,
    ::testing::Values(
        Case{"BrokenJson", R"({"game": {"steps": 5)", "steps", "4", {"ignoring the file", "using the shipped settings"}},
        Case{"TopLevelNotAnObject", "[1, 2]", "steps", "4", {"top level is not an object", "ignoring the file"}},
        Case{"TextForAWholeNumber", R"({"game": {"steps": "many"}})", "steps", "4", {"game.steps = \"many\"", "is not a whole number", "using 4"}},
        Case{"FractionForAWholeNumber", R"({"game": {"steps": 2.5}})", "steps", "4", {"game.steps = 2.5", "using 4"}},
        Case{"NumberForAFlag", R"({"game": {"on": 1}})", "on", "true", {"game.on = 1", "is not true or false", "using true"}},
        Case{"NumberForText", R"({"game": {"name": 7}})", "name", "\"base\"", {"game.name = 7", "is not text", "using \"base\""}},
        Case{"HugeWholeNumber", R"({"game": {"steps": 100000000}})", "steps", "4", {"game.steps = 100000000", "is outside 1..32", "using 4"}},
        Case{"HugeWholeNumberInExponentForm", R"({"game": {"steps": 1e8}})", "steps", "4", {"is outside 1..32", "using 4"}},
        Case{"BelowTheLowestWholeNumber", R"({"game": {"steps": 0}})", "steps", "4", {"is outside 1..32", "using 4"}},
        Case{"ZeroRate", R"({"game": {"rate": 0}})", "rate", "0.02", {"game.rate = 0", "is outside 0.001..0.1", "using 0.02"}},
        Case{"NegativeRate", R"({"game": {"rate": -0.5}})", "rate", "0.02", {"is outside 0.001..0.1"}},
        Case{"RateJustAboveItsRange", R"({"game": {"rate": 0.1001}})", "rate", "0.02", {"is outside 0.001..0.1"}},
        Case{"TextTooLong", R"({"game": {"name": "ninechars"}})", "name", "\"base\"", {"is not 1..8 characters long"}},
        Case{"EmptyText", R"({"game": {"name": ""}})", "name", "\"base\"", {"is not 1..8 characters long"}},
        Case{"ListOfTheWrongLength", R"({"game": {"offset": [1, 2]}})", "offset", "[0, 1.5, 0]", {"is not a list of 3 numbers"}},
        Case{"ListWithText", R"({"game": {"offset": [1, "2", 3]}})", "offset", "[0, 1.5, 0]", {"is not a list of 3 numbers"}},
        Case{"ListEntryOutOfRange", R"({"game": {"offset": [0, 50, 0]}})", "offset", "[0, 1.5, 0]", {"has an entry outside -10.0..10.0"}},
        Case{"TableEntryOutOfRange", R"({"game": {"ids": {"b": 40}}})", "ids", R"({"a": 1})", {"has an entry outside 0..31", R"(using {"a":1})"}},
        Case{"TableEntryOfTheWrongType", R"({"game": {"ids": {"b": "x"}}})", "ids", R"({"a": 1})", {"is not a table of whole numbers"}},
        Case{"NullForAKey", R"({"game": {"steps": null}})", "steps", "4", {"game.steps = null", "using 4"}},
        Case{"UnknownKey", R"({"game": {"stpes": 5}})", "steps", "4", {"game.stpes", "game.json has no such setting", "ignored"}},
        Case{"UnknownFile", R"({"gmae": {"steps": 5}})", "steps", "4", {"gmae", "no settings file gmae.json", "ignored"}},
        Case{"SectionNotATable", R"({"game": 3})", "steps", "4", {"game = 3", "is not a table of settings"}},
        // Overrides that fit are taken as they are.
        Case{"WholeNumberInRange", R"({"_comment": "mine", "game": {"steps": 32, "_comment": "mine"}})", "steps", "32", {}},
        Case{"WholeNumberWrittenWithAFraction", R"({"game": {"steps": 5.0}})", "steps", "5", {}},
        Case{"RateAtItsLowestBound", R"({"game": {"rate": 0.001}})", "rate", "0.001", {}},
        Case{"TableEntriesAddToTheShippedOnes", R"({"game": {"ids": {"b": 31}}})", "ids", R"({"a": 1, "b": 31})", {}},
        Case{"AnyTableForAnOpenTable", R"({"game": {"free": {"Rope": ["Human"]}}})", "free", R"({"Rope": ["Human"]})", {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// JSON equality counts 5.0 and 5 as the same number, so the table above cannot tell how the value
// is stored; this checks the stored type itself.
TEST_F(SettingsFolder, AWholeNumberWrittenWithAFractionIsReadAsAnInteger) {
    UserFile(R"({"game": {"steps": 5.0}})");
    EXPECT_TRUE(Make().Find("game", "steps")->is_number_integer());
}

TEST_F(SettingsFolder, TheMetadataOfAShippedFileIsNoSetting) {
    const Settings s = Make();
    EXPECT_EQ(s.Find("game", "_ranges"), nullptr);
    EXPECT_EQ(s.Find("game", "_comment"), nullptr);
}

// ---- TESSERA_SETTING__<file>__<key> ----

class EnvironmentCase : public SettingsFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(EnvironmentCase, IsOneWarningNamingTheVariable) {
    const Case& c = GetParam();
    const std::string variable = c.name;  // the case name is the variable
    Env(variable, c.text);
    Warnings w;
    const Settings s = Make();
    EXPECT_EQ(*s.Find("game", c.key), json::parse(c.expected));
    if (c.fragments.empty()) {
        EXPECT_TRUE(w.lines.empty()) << w.lines[0];
        return;
    }
    std::vector<std::string> fragments = c.fragments;
    fragments.push_back(variable);
    ExpectOneWarning(w.lines, fragments);
}

// The value is plain text read according to the key's type: 7 becomes a number for steps and [0,
// 1e9, 0] a list for offset, while many fails as a number and is quoted in the warning. A name
// with an empty file or key part, or with no second separator, is refused for its form.
INSTANTIATE_TEST_SUITE_P(
    Settings, EnvironmentCase,
    ::testing::Values(
        Case{"TESSERA_SETTING__game__steps", "many", "steps", "4", {"game.steps = \"many\"", "is not a whole number", "using 4"}},
        Case{"TESSERA_SETTING__game__rate", "0", "rate", "0.02", {"is outside 0.001..0.1", "using 0.02"}},
        Case{"TESSERA_SETTING__game__on", "yes", "on", "true", {"is not true or false", "using true"}},
        Case{"TESSERA_SETTING__game__offset", "[0, 1e9, 0]", "offset", "[0, 1.5, 0]", {"has an entry outside"}},
        Case{"TESSERA_SETTING__game__stpes", "5", "steps", "4", {"game.stpes", "no such setting"}},
        Case{"TESSERA_SETTING__gmae__steps", "5", "steps", "4", {"no settings file gmae.json"}},
        Case{"TESSERA_SETTING__game", "5", "steps", "4", {"not of the form TESSERA_SETTING__<file>__<key>"}},
        Case{"TESSERA_SETTING__game__", "5", "steps", "4", {"not of the form"}},
        Case{"TESSERA_SETTING____steps", "5", "steps", "4", {"not of the form"}},
        // Text keys take the value as written, even when it reads as JSON of another type.
        Case{"TESSERA_SETTING__game__name", "12345", "name", "\"12345\"", {}},
        Case{"TESSERA_SETTING__game__steps", "7", "steps", "7", {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Drops the 17 characters of TESSERA_SETTING__ and adds the index, because test names must
        // be unique and game__steps occurs twice: as game__steps_0 and game__steps_10.
        return std::string(info.param.name).substr(17) + "_" + std::to_string(info.index);
    });

// The variable is applied on top of the user file, so a rejected one falls back to 6, not to the
// shipped 4. The single warning also shows that the valid user value passes silently.
TEST_F(SettingsFolder, ABadVariableKeepsTheUserFilesValue) {
    UserFile(R"({"game": {"steps": 6}})");
    Env("TESSERA_SETTING__game__steps", "1e8");
    Warnings w;
    const Settings s = Make();
    EXPECT_EQ(s.GetInt("game", "steps", 0), 6);
    ExpectOneWarning(w.lines, {"TESSERA_SETTING__game__steps", "using 6"});
}

// With no layer beneath the shipped file, a bad value there leaves the key without one and GetInt
// returns its caller's fallback. That fallback is 3 so that it cannot be confused with the 0 in
// the file.
TEST_F(SettingsFolder, AShippedValueOutsideItsRangeGivesWayToTheReadersDefault) {
    std::ofstream(root / "settings" / "game.json") << R"({"_ranges": {"steps": [1, 32]}, "steps": 0})";
    Warnings w;
    const Settings s = Make();
    EXPECT_EQ(s.GetInt("game", "steps", 3), 3);
    ExpectOneWarning(w.lines, {"game.json", "game.steps = 0", "is outside 1..32", "using the built-in default"});
}

// One warning straight after construction shows that the check does not wait for a reader; still
// one after the reads shows that reading does not repeat it.
TEST_F(SettingsFolder, EachBadOverrideWarnsOnceAtStartWhetherOrNotItIsRead) {
    UserFile(R"({"game": {"steps": 0}})");
    Warnings w;
    const Settings s = Make();
    EXPECT_EQ(w.lines.size(), 1u);
    (void)s.GetInt("game", "steps", 0);
    (void)s.File("game");
    EXPECT_EQ(w.lines.size(), 1u);
}

// The file has no _ranges, so the guard tested is GetInt's own: 1e12 is above the largest 32-bit
// int, 2147483647, and -3000000000 is below the smallest, -2147483648. The data folder is not
// created, so Settings must also cope with its absence.
TEST(SettingsGetInt, AValueOutOfIntsReachIsTheFallback) {
    const fs::path root = fs::temp_directory_path() / ("tessera-settings-getint-" + std::to_string(::getpid()));
    fs::create_directories(root / "settings");
    std::ofstream(root / "settings" / "big.json") << R"({"n": 1e12, "m": -3000000000, "k": 12})";
    const Settings s((root / "settings").string(), (root / "data").string());
    EXPECT_EQ(s.GetInt("big", "n", 7), 7);
    EXPECT_EQ(s.GetInt("big", "m", 7), 7);
    EXPECT_EQ(s.GetInt("big", "k", 7), 12);
    fs::remove_all(root);
}

// ---- the values that hung the game, through the shipped content ----

struct Hang {
    const char* name;
    const char* physics;  // the user file's "physics" section
    const char* key;
};

void PrintTo(const Hang& h, std::ostream* os) { *os << h.physics; }

class HangCase : public ::testing::TestWithParam<Hang> {};

// Runs one real frame with a bad physics value in the user file. Warnings is declared outside the
// inner block so that it outlives the harness and still hears what is logged while that shuts
// down; the lines are counted afterwards.
TEST_P(HangCase, RunsAFramePromptlyWithTheDefaultAndAWarning) {
    const Hang& h = GetParam();
    const fs::path data = fs::temp_directory_path() / ("tessera-settings-hang-" + std::to_string(::getpid()));
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << std::string(R"({"physics": )") + h.physics + "}";
    Warnings w;
    {
        Testing::HarnessOptions o;
        o.dataDir = data.string();
        o.frameTime = 0.1;
        Testing::Harness harness(o);
        Runtime& rt = harness.GetRuntime();
        PhysicsWorldBullet& world = PhysicsWorldBullet::Of(rt);
        // Both figures come from the shipped physics settings and are asserted first, because the
        // five steps expected below are worked out from them.
        ASSERT_FLOAT_EQ(rt.FixedDeltaTime(), 0.02f);
        ASSERT_FLOAT_EQ(world.StepSeconds(), 0.02f) << "one sub-step of the whole fixed step";
        int steps = 0;
        auto counting = rt.FixedUpdateStream().Subscribe([&](long) { ++steps; });
        const auto start = std::chrono::steady_clock::now();
        harness.Step();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(steps, 5) << "a 0.1 s frame takes five 0.02 s steps";
    }
    fs::remove_all(data);
    ExpectOneWarning(w.lines, {(data / "settings.json").string(), std::string("physics.") + h.key, "using"});
}

// Each row spoils a single key, so exactly one warning is due. With a fixed step of 0 or below, no
// number of steps would add up to the 0.1 s frame; the other rows ask for counts that are huge or
// zero.
INSTANTIATE_TEST_SUITE_P(
    Settings, HangCase,
    ::testing::Values(Hang{"HugeSubsteps", R"({"substeps": 1e8})", "substeps"},
                      Hang{"ZeroFixedStep", R"({"fixedTimestep": 0})", "fixedTimestep"},
                      Hang{"NegativeFixedStep", R"({"fixedTimestep": -0.02})", "fixedTimestep"},
                      Hang{"HugeMaxSteps", R"({"maxStepsPerFrame": 1000000000})", "maxStepsPerFrame"},
                      Hang{"NoStepsPerFrame", R"({"maxStepsPerFrame": 0})", "maxStepsPerFrame"},
                      Hang{"HugeSolverIterations", R"({"solverIterations": 2147483647})", "solverIterations"}),
    [](const ::testing::TestParamInfo<Hang>& info) { return std::string(info.param.name); });

}  // namespace
