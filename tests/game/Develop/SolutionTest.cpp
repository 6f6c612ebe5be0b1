// A layout's solution and the stroke files: what a finger could not draw is a fault naming the field, and
// the content check names the layout file, its root object and the field of each fault.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Testing/Harness.h"
#include "game/Develop/Solution.h"
#include "game/Develop/SolutionCheck.h"
#include "tests/game/Support/TempFolder.h"

namespace {

using Tessera::Develop::Solution;
using Stroke = Solution::StrokeData;

// Writes each fault as a line with its own line break, so no faults give an empty string and the
// whole result can be matched at once, including how many faults there are and their order.
std::string Joined(const std::vector<Solution::Fault>& faults) {
    std::string out;
    for (const auto& f : faults) out += f.field + ": " + f.reason + "\n";
    return out;
}

// A stroke takes one frame per point: three points from frame 10 fill frames 10, 11 and 12, so a
// second stroke at frame 12 starts too early. The view's edges count as inside, which the first
// case shows with points at x -3.2 and 3.2 and at y 5.7 and -5.7.
TEST(Solution, ALayoutsStrokesMustBeDrawableByOneFingerInsideTheCamerasView) {
    // Comparisons such as less than or greater than are false for NaN, so a plain bounds test
    // could let it pass. The case expects one fault about a finite point and none about the view.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<Stroke> strokes;
        const char* faults;  // a regular expression over every fault, one a line; empty: none
    } cases[] = {
        {"a cut across the view", {{0, {{-3.2f, 0}, {3.2f, 5.7f}}}, {10, {{0, -5.7f}, {0, 5}}}}, ""},
        {"none at all", {}, "_Strokes: holds no stroke.*\n"},
        {"a single point cuts nothing", {{4, {{0, 0}}}}, "_Strokes\\[0\\]\\.Points: holds 1 point, fewer than 2\n"},
        {"before play", {{-1, {{0, 0}, {1, 0}}}}, "_Strokes\\[0\\]\\.Frame: is -1: frames count from 0\n"},
        {"the second starts while the first is held",
         {{10, {{0, 0}, {1, 0}, {2, 0}}}, {12, {{0, 1}, {1, 1}}}},
         "_Strokes\\[1\\]\\.Frame: is 12: strokes go in order, and the one before is released in frame 12\n"},
        {"out of order", {{10, {{0, 0}, {1, 0}}}, {3, {{0, 1}, {1, 1}}}}, "_Strokes\\[1\\]\\.Frame: is 3: .*\n"},
        {"not a number", {{0, {{nan, 0}, {1, 0}}}}, "_Strokes\\[0\\]\\.Points\\[0\\]: is not a finite point\n"},
        {"off to the side", {{0, {{0, 0}, {3.3f, 0}}}},
         "_Strokes\\[0\\]\\.Points\\[1\\]: x 3.3 is outside the stage camera's view \\(-3.2 to 3.2\\)\n"},
        {"off the top", {{0, {{0, -6}, {0, 0}}}},
         "_Strokes\\[0\\]\\.Points\\[0\\]: y -6 is outside the stage camera's view \\(-5.7 to 5.7\\)\n"},
    };
    for (const auto& c : cases) {
        const std::string got = Joined(Solution::Check(c.strokes));
        // regex_match must cover the whole text, so one unexpected extra fault fails the case. The
        // dot does not match a line break, which keeps a pattern ending in ".*" from swallowing a
        // second fault.
        if (std::string(c.faults).empty()) EXPECT_EQ(got, "") << c.what;
        else EXPECT_TRUE(std::regex_match(got, std::regex(c.faults))) << c.what << "\ngot: " << got;
    }
    // A recorded play may tap, touch the screen's edges, or hold nothing at all.
    EXPECT_EQ(Joined(Solution::Check({{4, {{9, 9}}}}, Solution::Use::Recording)), "");
    // The same empty list is a fault in the table above, where Check runs with its default use.
    EXPECT_EQ(Joined(Solution::Check({}, Solution::Use::Recording)), "");
}

// Each message starts with the name passed to ReadStrokes, here "f", followed by the path to the
// wrong element. One point is enough for a stroke in a file, while a layout's stroke needs two.
// The last row still breaks the order rule: a single point at frame 5 is released in frame 5, so
// the next stroke cannot start there.
TEST(Solution, AStrokeFileThatDoesNotReadSaysWhereAndWhy) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([])", "f: expected \\{\"strokes\": .*"},
        {R"({"strokes": [3]})", "f: strokes\\[0\\]: expected \\{\"Frame\".*"},
        {R"({"strokes": [{"Frame": 1, "Points": [[0, 0]], "When": 2}]})", "f: strokes\\[0\\]: unknown field \"When\".*"},
        {R"({"strokes": [{"Frame": 1.5, "Points": [[0, 0]]}]})", "f: strokes\\[0\\]\\.Frame: needs a whole number of frames"},
        {R"({"strokes": [{"Frame": 1}]})", "f: strokes\\[0\\]\\.Points: needs a list of \\[x, y\\] points"},
        {R"({"strokes": [{"Frame": 1, "Points": [[0, 0], [1]]}]})", "f: strokes\\[0\\]\\.Points\\[1\\]: needs \\[x, y\\] in world units"},
        {R"({"strokes": [{"Frame": 1, "Points": []}]})", "f: strokes\\[0\\]\\.Points: holds 0 points, fewer than 1"},
        {R"({"strokes": [{"Frame": 5, "Points": [[0, 0]]}, {"Frame": 5, "Points": [[0, 0]]}]})", "f: strokes\\[1\\]\\.Frame: is 5: .*"},
    };
    for (const auto& c : cases) {
        try {
            // The text must be valid JSON, because a syntax error would throw the JSON library's
            // own exception, which is not a runtime_error and would escape the handler below.
            Solution::ReadStrokes(nlohmann::json::parse(c.json), "f");
            ADD_FAILURE() << c.json << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::regex_match(std::string(e.what()), std::regex(c.error))) << c.json << "\ngot: " << e.what();
        }
    }
}

TEST(SolutionCheck, TheShippedStagesCarrySolutionsAndAFaultNamesTheFileTheObjectAndTheField) {
    {
        Engine::Testing::Harness shipped;
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // faults themselves.
        EXPECT_EQ(Tessera::Develop::SolutionCheck::Faults(shipped.GetRuntime().Assets()), std::vector<std::string>{});
    }
    GameTest::TempFolder folder("tessera-solution-check");
    std::string root;
    {
        Engine::Testing::Harness h;
        // This harness serves only to learn where the default content lies. The path is copied
        // into root because the harness ends with the block.
        root = h.GetRuntime().Assets().Root();
    }
    const std::filesystem::path content = folder.Path() / "content";
    // The whole content is copied so that two layouts can be replaced without touching the
    // originals, while the catalogue and the other stages remain valid and add no faults of their
    // own.
    std::filesystem::copy(root, content, std::filesystem::copy_options::recursive);
    // Opening the file for writing discards the copied layout. The unnamed stream closes at the
    // end of the statement, so the text is on disk before the next harness starts. The second
    // point has x 4, beyond the limit of 3.2.
    std::ofstream(content / "Data/Layout/Stage2.json")
        << R"({"type": "Template", "root": {"name": "Stage2", "components": [
              {"type": "Develop.Solution", "_Strokes": [{"Frame": 3, "Points": [[0, 0], [4, 0]]}]}]}})";
    // The root has no components at all, so this stage has no solution to check, which is a
    // different fault from a solution that is wrong.
    std::ofstream(content / "Data/Layout/Stage4.json") << R"({"type": "Template", "root": {"name": "Stage4"}})";
    Engine::Testing::HarnessOptions o;
    o.contentRoot = content.string();
    Engine::Testing::Harness h(o);
    const std::vector<std::string> faults = Tessera::Develop::SolutionCheck::Faults(h.GetRuntime().Assets());
    // Stops the test on any other count, since the lines below index both entries.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], (content / "Data/Layout/Stage2.json").string() +
                             ": Stage2 [Develop.Solution] field \"_Strokes[0].Points[1]\": x 4 is outside the stage "
                             "camera's view (-3.2 to 3.2)");
    // Order counts from 0, so Order[3] is the fourth row of the catalogue, the one that uses
    // Stage4.
    EXPECT_EQ(faults[1], (content / "Data/Layout/Stage4.json").string() +
                             ": Stage4: a normal stage (Data/DataStage Order[3]) needs a Develop.Solution on its layout's root");
}

}  // namespace
