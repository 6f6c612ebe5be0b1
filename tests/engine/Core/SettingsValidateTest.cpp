// What `tessera check` says of a settings folder: every shipped file parses, each value holds its type and
// range, and every number or text has a range a designer can read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Runs Settings::Validate over the real settings folder, a missing folder and one-file folders
// made per case, and compares the list of faults it returns. Faults come back as lines rather than
// as exceptions, even for a file that does not parse. Joining the lines gives the tests one string
// to compare with the empty one, so a failure prints all the faults instead of a count.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The Runtime is created just to learn where the content root is; the test therefore depends on
// the shipped files and fails when a designer adds a number or text without a range.
TEST(SettingsValidate, TheShippedSettingsHaveNoFaults) {
    Runtime rt;
    EXPECT_EQ(Joined(Settings::Validate(rt.Options().contentRoot + "/settings")), "");
}

TEST(SettingsValidate, AFolderThatIsNotThereIsOneFaultNamingIt) {
    const std::vector<std::string> faults = Settings::Validate("/nonexistent/settings");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("/nonexistent/settings"), std::string::npos) << faults[0];
}

struct Case {
    const char* name;
    const char* text;   // of the one file, x.json
    const char* fault;  // a fragment of its one fault; none expected when empty
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Starts with an empty folder, because Validate looks at the folder as a whole and a file left
// from an earlier case would add faults of its own.
class FileCase : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessera-settings-validate-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(FileCase, IsReportedOnceWithTheFileAndTheKey) {
    const Case& c = GetParam();
    std::ofstream(dir / "x.json") << c.text;
    // A file that does not end in .json must be passed over; if it were parsed, it would add a
    // second fault or spoil the case that expects none.
    std::ofstream(dir / "notes.txt") << "not a settings file";
    const std::vector<std::string> faults = Settings::Validate(dir.string());
    if (*c.fault == '\0') {
        EXPECT_EQ(Joined(faults), "");
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    // Searching backwards from position 0 can match at the start alone, so this demands that the
    // fault begins with the file name.
    EXPECT_EQ(faults[0].rfind("x.json: ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
}

// A length below zero cannot occur, so [-1, 4] counts as empty for text although its bounds are in
// order. When both bounds agree the message names one number: 16, not 16..16. In the last row
// several values sit on their bounds, such as n at 4 in 1..4, and the list [0, 0.5, -1] is not a
// mix of types although some entries are whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Settings, FileCase,
    ::testing::Values(
        Case{"BrokenJson", "{ nope", "parse error"},
        Case{"TopLevelNotAnObject", "[1]", "the top level is not an object"},
        Case{"NumberWithoutARange", R"({"n": 1})", "n: has no range in _ranges"},
        Case{"TextWithoutARange", R"({"t": "a"})", "t: has no range in _ranges"},
        Case{"ListOfNumbersWithoutARange", R"({"v": [1, 2]})", "v: has no range in _ranges"},
        Case{"ValueOutsideItsRange", R"({"_ranges": {"n": [1, 4]}, "n": 9})", "n = 9 is outside 1..4"},
        Case{"ValueBelowItsRange", R"({"_ranges": {"r": [0.5, 1.0]}, "r": 0.25})", "r = 0.25 is outside 0.5..1.0"},
        Case{"TextOfTheWrongLength", R"({"_ranges": {"t": [16, 16]}, "t": "short"})", "t = \"short\" is not 16 characters long"},
        Case{"ListEntryOutsideItsRange", R"({"_ranges": {"v": [0, 1]}, "v": [0, 2]})", "v = [0,2] has an entry outside 0..1"},
        Case{"RangeForNoKey", R"({"_ranges": {"n": [1, 4], "m": [1, 4]}, "n": 2})", "_ranges.m: no such setting"},
        Case{"RangeForAFlag", R"({"_ranges": {"b": [0, 1]}, "b": true})", "_ranges.b: the key holds no numbers or text"},
        Case{"RangeUpsideDown", R"({"_ranges": {"n": [4, 1]}, "n": 2})", "_ranges.n: [4,1] is an empty range"},
        Case{"NegativeLength", R"({"_ranges": {"t": [-1, 4]}, "t": "a"})", "_ranges.t: [-1,4] is an empty range"},
        Case{"FractionalBoundsOfAWholeNumber", R"({"_ranges": {"n": [1.5, 4]}, "n": 2})", "_ranges.n: the bounds of a whole number are whole numbers"},
        Case{"FractionalBoundsOfALength", R"({"_ranges": {"t": [0, 4.5]}, "t": "a"})", "_ranges.t: the bounds of text are whole numbers"},
        Case{"RangeNotAPair", R"({"_ranges": {"n": "1..4"}, "n": 2})", "_ranges.n: \"1..4\" is not a [min, max] pair"},
        Case{"RangeOfThreeBounds", R"({"_ranges": {"n": [1, 2, 3]}, "n": 2})", "is not a [min, max] pair"},
        Case{"RangesNotATable", R"({"_ranges": [1, 4]})", "_ranges: is not a table"},
        Case{"ListMixingTypes", R"({"v": [0, "a"]})", "v: mixes entries of different types"},
        Case{"TableMixingNumbersAndLists", R"({"t": {"a": 1, "b": [1]}})", "t: mixes entries of different types"},
        Case{"NullValue", R"({"x": null})", "x: null gives the key no type"},
        // What a designer writes and means.
        Case{"AFileThatHoldsItsPromises", R"({
            "_comment": "every kind of setting", "_ranges": {"n": [1, 4], "r": [0.0, 1.0], "v": [-1.0, 1.0],
            "t": [0, 8], "tab": [0, 31], "_note": "ranges may carry comments too"},
            "n": 4, "r": 0.0, "v": [0, 0.5, -1], "t": "", "b": true, "tab": {"a": 31}, "open": {}, "nested": {"k": ["x"]}})",
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
