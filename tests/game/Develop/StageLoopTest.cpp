// Stages played one after another the way a player goes through the game, from a fresh save: what opens
// each load, which stages come (bonus stages, the loop past the first pass), and what the game reports.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Develop/StageLoop.h"
#include "tests/game/Support/TempFolder.h"

namespace {

using Tessera::App::Manager::GameMode;
using Tessera::App::Manager::GameStatus;
using Tessera::Develop::StageLoop;
using End = StageLoop::End;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string Shown(const StageLoop::Play& p) {
    return (p.Mode == GameMode::Bonus ? "bonus " : "") + std::to_string(p.DisplayNo);
}

class StageLoopTest : public ::testing::Test {
protected:
    GameTest::TempFolder data{"tessera-loop"};
    StageLoop::Options Options(int first, int last) {
        StageLoop::Options o;
        o.First = first;
        o.Last = last;
        o.DataDir = data.String();
        o.TraceFile = (data.Path() / "trace.jsonl").string();
        return o;
    }
    // The names of the analytics lines of one kind, in order (the stage name of a progression event).
    std::vector<std::string> Reported(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& line : ReadLines(data.Path() / "analytics.jsonl"))
            if (line.value("kind", "") == kind) {
                const auto& names = line["names"];
                out.push_back(names.size() > 1 ? names[1].get<std::string>() : names.empty() ? "" : names[0].get<std::string>());
            }
        return out;
    }
};

std::vector<std::string> StageNames(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Stage_%04d", i);
        names.push_back(name);
    }
    return names;
}

TEST_F(StageLoopTest, TwelveStagesFromAFreshSaveGoRoundTheWholeLoop) {
    StageLoop::Options options = Options(1, 12);
    options.RetryAt = {3};
    const StageLoop::Result run = StageLoop::Run(options);
    ASSERT_EQ(run.Error, "");

    std::vector<std::string> won, interstitials;
    for (const auto& p : run.Plays)
        if (p.Outcome == End::Complete) {
            won.push_back(Shown(p));
            if (p.Interstitial) interstitials.push_back(Shown(p));
        }
    // Bonus stages follow display numbers 5 and 10 and show the number of the normal stage after them; the
    // display number runs on past the ten stages of the first pass.
    EXPECT_EQ(won, (std::vector<std::string>{"1", "2", "3", "4", "5", "bonus 6", "6", "7", "8", "9", "10", "bonus 11",
                                             "11", "12"}));
    EXPECT_EQ(interstitials, (std::vector<std::string>{"8", "bonus 11"})) << "from 8, every third counted completion";

    // How each load opens: a new player goes straight into play; a returning player meets the title panel;
    // after a win the result panel; a retry opens in play.
    int sessions = 1, tops = 0;
    for (std::size_t i = 0; i < run.Plays.size(); ++i) {
        const StageLoop::Play& p = run.Plays[i];
        SCOPED_TRACE("play " + std::to_string(i) + ": shown " + Shown(p));
        if (i == 0) {
            EXPECT_EQ(p.Opening, GameStatus::Play);
            continue;
        }
        const StageLoop::Play& before = run.Plays[i - 1];
        if (p.Session != before.Session) {
            ++sessions;
            EXPECT_EQ(p.Opening, GameStatus::Top);
            ++tops;
        } else if (before.Outcome == End::Complete) {
            EXPECT_EQ(p.Opening, GameStatus::Startup);
            EXPECT_FALSE(p.Retry);
        } else {
            EXPECT_EQ(p.Opening, GameStatus::Play);
            EXPECT_TRUE(p.Retry);
            EXPECT_EQ(Shown(p), Shown(before)) << "a retry plays the same stage";
        }
    }
    EXPECT_EQ(sessions, 2);
    EXPECT_EQ(tops, 1);
    ASSERT_GE(run.Plays.size(), 4u);
    EXPECT_EQ(run.Plays[2].Outcome, End::Retried) << "the retry button at 3";
    EXPECT_EQ(run.Plays[6].StageNo, 101);

    // The reports: one start and one completion per normal stage, a failure per retry request, the bonus
    // starts with the number they followed and their prize, the milestone once.
    EXPECT_EQ(Reported("progression_start"), StageNames(1, 12));
    EXPECT_EQ(Reported("progression_complete"), StageNames(1, 12));
    std::vector<std::string> failed;
    for (const auto& p : run.Plays)
        if (p.Mode == GameMode::Normal && p.Outcome != End::Complete) failed.push_back(StageNames(p.DisplayNo, p.DisplayNo)[0]);
    EXPECT_EQ(Reported("progression_fail"), failed);
    EXPECT_EQ(Reported("design"), (std::vector<std::string>{"SpSkin:Start:4", "SpSkin:Start:5"}));
    int milestones = 0;
    for (const auto& line : ReadLines(data.Path() / "analytics.jsonl")) milestones += line.dump().find("stage10_complete") != std::string::npos;
    EXPECT_EQ(milestones, 1);

    // The trace of both sessions is one file: the title panel once, after the game started again.
    const auto trace = ReadLines(options.TraceFile);
    int sessionMarks = 0, topStatus = 0, analytics = 0;
    for (const auto& e : trace) {
        sessionMarks += e["event"] == "play.session";
        topStatus += e["event"] == "status" && e["status"] == "Top";
        analytics += e["event"] == "analytics";
    }
    EXPECT_EQ(sessionMarks, 2);
    EXPECT_EQ(topStatus, 1);
    EXPECT_EQ(analytics, static_cast<int>(ReadLines(data.Path() / "analytics.jsonl").size()))
        << "every event the trace reports is a line of the analytics file";
}

TEST_F(StageLoopTest, AStageNotWonInThreeAttemptsStopsTheRunAndSaysWhy) {
    StageLoop::Options options = Options(2, 4);
    options.Frames = 20;  // too short for any stage: stuck every time, and retry is tapped
    options.Restart = false;
    const StageLoop::Result run = StageLoop::Run(options);
    EXPECT_NE(run.Error.find("stage shown as 2 was not won in 3 attempts"), std::string::npos) << run.Error;
    ASSERT_EQ(run.Plays.size(), 3u);
    for (const auto& p : run.Plays) EXPECT_EQ(p.Outcome, End::Stuck);
    EXPECT_EQ(run.Plays[0].Opening, GameStatus::Play) << "one stage record: still a new player";
    EXPECT_TRUE(run.Plays[1].Retry);
    EXPECT_TRUE(run.Plays[2].Retry);
}

TEST_F(StageLoopTest, ARunThatCannotStartThrows) {
    StageLoop::Options noData = Options(1, 2);
    noData.DataDir.clear();
    EXPECT_THROW(StageLoop::Run(noData), std::invalid_argument);
    EXPECT_THROW(StageLoop::Run(Options(3, 2)), std::invalid_argument);
    EXPECT_THROW(StageLoop::Run(Options(11, 12)), std::out_of_range) << "the run starts inside the first pass";
}

}  // namespace
