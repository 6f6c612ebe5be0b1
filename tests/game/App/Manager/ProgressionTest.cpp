/*
 * Checks the rules that choose the next stage, insert bonus stages and offer skins, without any
 * scene or engine runtime. Each test fills the stage, system and avatar catalogues by hand, then
 * Play() takes the saved game through one stage: open it, check its round, and advance or finish
 * the bonus. The results are read from the same GameData that the next Play() starts from, so the
 * tests follow a game over many stages. Picks in the loop are random, so tests either repeat over
 * several seeds and check what must hold for all of them, or pin the outcome of a given seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <vector>

#include "engine/Core/Random.h"
#include "game/App/Manager/GameData.h"
#include "game/App/Manager/Progression.h"
#include "game/Data/DataAvatar.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"

using namespace Tessera;
using App::Manager::GameData;
using App::Manager::GameMode;
using App::Manager::Progression;
using Lock = Data::DataAvatar::LockType;

namespace {

class ProgressionTest : public ::testing::Test {
protected:
    // Replaces the stage list and makes its first stage the current one, so the list must not be
    // empty. Tests that reset the game call this afterwards, because a fresh GameData would
    // overwrite the current stage.
    void Order(std::vector<int> numbers) {
        stage.Order.clear();
        for (int no : numbers) stage.Order.push_back({.StageNo = no});
        game.PlayingStageNo = numbers.front();
    }
    // An end of 0 means no upper limit, so with the default arguments the bonus stage fits any
    // display number.
    void AddBonus(int no, int start = 0, int end = 0) {
        Data::DataStage::BonusData b;
        b.StageNo = no;
        b.StartStageNo = start;
        b.EndStageNo = end;
        stage.Bonus.push_back(b);
    }
    void AddSkin(int no, Lock lock, int amount = 0) {
        Data::DataAvatar::SkinData s;
        s.No = no;
        s.Lock = lock;
        s.Amount = amount;
        avatar.Skins.push_back(s);
    }
    // One stage from its start to its completion, as the stage driver runs the rules.
    Progression::Stage Play(bool winBonusAvatar = false) {
        const Progression::Stage s = rules.OpenStage(game);
        EXPECT_GE(s.StageIndex, 0) << "stage " << s.StageNo << " not in the catalogue";
        // The round check comes before completion, since it compares the record with the round in
        // which the stage was opened, and Advance may move the game on to the next round.
        rules.CheckRound(game, s);
        if (s.Mode == GameMode::Normal) {
            rules.Advance(game, s);
        } else {
            rules.FinishBonus(game, s);
            // An unlocked avatar drops out of the later bonus choices. Left locked, it can come
            // round again.
            if (winBonusAvatar) game.GetAvatarData(game.AvatarSkin.BonusAvatarNo).Status = App::Manager::SkinData::StatusType::Unlock;
        }
        return s;
    }
    void Reseed(std::uint64_t seed) { random.Seed(seed); }

    Data::DataStage stage;
    Data::DataSystem system;
    Data::DataAvatar avatar;
    Engine::Random random{7};
    // The rules are built from the three catalogues and the generator, so those are declared
    // first. Tests edit the catalogues and reseed after construction and expect the rules to see
    // it, so the rules must keep working on these very objects.
    Progression rules{stage, system, avatar, random};
    GameData game;
};

TEST_F(ProgressionTest, FirstPassFollowsTheListThenLoopsWithoutTheLastStage) {
    // The pick after the first pass is random, so one seed could satisfy the checks by luck.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        game = GameData{};
        Reseed(seed);
        Order({10, 20, 30});
        system.StageNoLoopStart = 1;
        EXPECT_EQ(Play().StageNo, 10);
        EXPECT_EQ(game.PlayingStageNo, 20);
        EXPECT_EQ(game.Round, 1);
        Play();
        EXPECT_EQ(game.PlayingStageNo, 30);
        EXPECT_EQ(Play().StageNo, 30);
        EXPECT_EQ(game.Round, 2);
        // Stage 30 was just played, so it is left out of the first pick of the loop although the
        // loop start of 1 covers the whole list.
        EXPECT_TRUE(game.PlayingStageNo == 10 || game.PlayingStageNo == 20) << game.PlayingStageNo;
        EXPECT_EQ(game.StageDisplayNo, 4);
        EXPECT_TRUE(game.GetStageData(GameMode::Normal, 30).IsClear);
    }
}

TEST_F(ProgressionTest, EachLoopableStageOncePerRoundAndNeverTwiceInARow) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        game = GameData{};
        Reseed(seed);
        Order({1, 2, 3, 4, 5});
        // The loop start is a position in the list counted from 1, so 2 leaves the first stage out
        // of all later rounds.
        system.StageNoLoopStart = 2;
        std::vector<std::pair<int, int>> played;  // (round at start, stage)
        // Five plays for the first pass, then six rounds of the four stages 2 to 5: 29 plays,
        // ending with round 7.
        for (int i = 0; i < 5 + 4 * 6; ++i) {
            const int round = game.Round;
            // The round is read before playing, because completing the last stage of a round
            // already raises it.
            played.emplace_back(round, Play().StageNo);
        }
        for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i].second, played[i - 1].second) << i;
        for (int round = 2; round <= 7; ++round) {
            std::multiset<int> stages;
            for (auto& [r, no] : played)
                if (r == round) stages.insert(no);
            EXPECT_EQ(stages, (std::multiset<int>{2, 3, 4, 5})) << "round " << round;
        }
    }
}

// A seed names one game on every build: the stages its loop picks are pinned here as they stand.
TEST_F(ProgressionTest, ASeedLoopsThroughTheSameStagesOnEveryBuild) {
    struct SeedCase {
        std::uint64_t seed;
        std::vector<int> loop;  // the 16 stages after the first pass
    };
    // The loop covers stages 3 to 8, so the sixteen picks are two full rounds of six and four
    // stages of a third. Any change to how many random numbers a pick draws, or in which order,
    // changes these lists.
    const SeedCase cases[] = {
        {0, {3, 8, 4, 6, 7, 5, 7, 5, 8, 6, 3, 4, 8, 4, 5, 6}},
        {1, {3, 4, 6, 5, 7, 8, 5, 3, 7, 6, 4, 8, 6, 4, 5, 3}},
        {2024, {6, 7, 4, 5, 3, 8, 7, 5, 3, 6, 8, 4, 8, 6, 3, 4}},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.seed);
        game = GameData{};
        Reseed(c.seed);
        Order({1, 2, 3, 4, 5, 6, 7, 8});
        system.StageNoLoopStart = 3;
        for (int i = 0; i < 8; ++i) Play();
        std::vector<int> loop;
        for (int i = 0; i < 16; ++i) loop.push_back(Play().StageNo);
        EXPECT_EQ(loop, c.loop);
    }
}

TEST_F(ProgressionTest, StageAddedLaterIsPlayedBeforeAnyRepetition) {
    Order({10, 20, 30});
    system.StageNoLoopStart = 1;
    // Three plays finish the first pass and two more go into round 2, so the additions arrive in
    // the middle of a loop.
    for (int i = 0; i < 5; ++i) Play();
    ASSERT_GE(game.Round, 2);
    stage.Order.insert(stage.Order.begin() + 1, {.StageNo = 25});
    stage.Order.push_back({.StageNo = 40});
    // The next stage is chosen when the previous one completes, so the stage picked before the
    // list grew is still played first. The new ones follow in list order, 25 before 40.
    Play();
    EXPECT_EQ(game.PlayingStageNo, 25);
    Play();
    EXPECT_EQ(game.PlayingStageNo, 40);
    Play();
    EXPECT_NE(game.PlayingStageNo, 40);
}

TEST_F(ProgressionTest, NoLoopableStageEndsWithNoNextStageTwoRoundsOn) {
    Order({10, 20});
    system.StageNoLoopStart = 3;  // past the end of the list
    Play();
    Play();
    // 0 stands for no next stage. The end of an ordinary first pass leaves the round at 2, while
    // the search that finds nothing leaves it at 4.
    EXPECT_EQ(game.PlayingStageNo, 0);
    EXPECT_EQ(game.Round, 4);
}

TEST_F(ProgressionTest, BonusStagesFollowTheCadenceWithAvatarsInAscendingAmount) {
    struct Case {
        const char* what;
        bool winAvatar;
        std::vector<int> avatars;  // bonus avatar of each bonus stage, in order
    };
    const Case cases[] = {
        {"avatars won: none left after the third", true, {4, 3, 5}},
        {"avatars kept locked: the order starts over", false, {4, 3, 5, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game = GameData{};
        avatar.Skins.clear();
        stage.Bonus.clear();
        Order({1, 2, 3, 4});
        system.StageNoLoopStart = 1;
        system.BonusStartStageNo = 5;
        system.BonusInterval = 5;
        AddBonus(101, 1);
        // A skin with the video lock is never a bonus avatar, so number 1 must not turn up in the
        // results.
        AddSkin(1, Lock::Video);
        AddSkin(3, Lock::Special, 2);
        AddSkin(4, Lock::Special, 1);
        AddSkin(5, Lock::Special, 3);
        std::vector<int> afterDisplay, avatars;
        // Bonus stages do not raise the display number, so the loop runs until the normal stage
        // with display number 26 is cleared, one past the fifth possible bonus at 25.
        while (game.StageDisplayNo <= 26) {
            const Progression::Stage s = Play(c.winAvatar);
            // A normal stage that leaves the game in bonus mode is one that a bonus stage follows.
            // The avatar is already chosen at that moment, before the bonus is opened.
            if (s.Mode == GameMode::Normal && game.PlayingMode == GameMode::Bonus) {
                afterDisplay.push_back(s.StageDisplayNo);
                avatars.push_back(game.AvatarSkin.BonusAvatarNo);
            }
        }
        EXPECT_EQ(avatars, c.avatars);
        std::vector<int> cadence;
        // With three avatars won the bonuses come after 5, 10 and 15 and then stop; with avatars
        // kept locked they go on after 20 and 25.
        for (std::size_t i = 0; i < c.avatars.size(); ++i) cadence.push_back(5 * static_cast<int>(i + 1));
        EXPECT_EQ(afterDisplay, cadence);
    }
}

TEST_F(ProgressionTest, BonusLayoutsRotateWithinTheirDisplayRange) {
    struct Case {
        std::vector<std::array<int, 3>> bonus;  // stage number, first and last display number
        std::vector<int> expected;               // bonus stage after display 5, 10, 15, 20
    };
    // The choice moves to the next entry in range after the last one used. In the second case, 102
    // is followed by 103 after display 15, and the search then wraps past 101, whose range ended
    // at 10, back to 102.
    const Case cases[] = {
        {{{101, 1, 0}, {102, 10, 0}}, {101, 102, 101, 102}},
        {{{101, 1, 10}, {102, 1, 0}, {103, 15, 0}}, {101, 102, 103, 102}},
        {{{201, 100, 0}, {202, 100, 0}}, {201, 201, 201, 201}},  // none in range: the first entry
    };
    for (const Case& c : cases) {
        game = GameData{};
        avatar.Skins.clear();
        stage.Bonus.clear();
        Order({1, 2, 3});
        system.StageNoLoopStart = 1;
        system.BonusStartStageNo = 5;
        system.BonusInterval = 5;
        // The skin stays locked because Play() is called without winning it, so there is an avatar
        // for each bonus stage.
        AddSkin(9, Lock::Special, 1);
        for (auto& b : c.bonus) AddBonus(b[0], b[1], b[2]);
        std::vector<int> chosen;
        while (chosen.size() < c.expected.size()) {
            const Progression::Stage s = Play();
            if (s.Mode == GameMode::Normal && game.PlayingMode == GameMode::Bonus) chosen.push_back(game.BonusStageNo);
        }
        EXPECT_EQ(chosen, c.expected);
    }
}

TEST_F(ProgressionTest, BonusStageKeepsTheDisplayNumberOfTheNextNormalStage) {
    Order({1, 2, 3, 4, 5, 6});
    system.BonusStartStageNo = 2;
    system.BonusInterval = 5;
    AddBonus(101);
    AddSkin(3, Lock::Special, 1);
    Play();
    const Progression::Stage cleared = Play();
    EXPECT_EQ(cleared.StageDisplayNo, 2);
    ASSERT_EQ(game.PlayingMode, GameMode::Bonus);
    const Progression::Stage bonus = Play();
    EXPECT_EQ(bonus.Mode, GameMode::Bonus);
    EXPECT_EQ(bonus.StageNo, 101);
    // The bonus stage shows 3, the number that the following normal stage will carry as well; the
    // count moves to 4 once that normal stage is cleared.
    EXPECT_EQ(bonus.StageDisplayNo, 3);
    EXPECT_TRUE(game.GetStageData(GameMode::Bonus, 101).IsClear);
    const Progression::Stage next = Play();
    EXPECT_EQ(next.Mode, GameMode::Normal);
    EXPECT_EQ(next.StageNo, 3);
    EXPECT_EQ(next.StageDisplayNo, 3);
    EXPECT_EQ(game.StageDisplayNo, 4);
}

TEST_F(ProgressionTest, DisplayNumberGrowsOnlyForTheSavedCurrentStage) {
    Order({1, 2, 3});
    Progression::Stage other = rules.OpenStage(game);
    game.PlayingStageNo = 3;  // the stage played is no longer the saved current one
    rules.Advance(game, other);
    EXPECT_EQ(game.StageDisplayNo, 1);
    // Completing stage 1 still marks it as cleared and picks the first stage of the list not yet
    // played, so 2 replaces the 3 set by hand.
    EXPECT_EQ(game.PlayingStageNo, 2);
}

// A hand-edited save may hold counters at the top of their range: clearing a stage keeps them there.
TEST_F(ProgressionTest, CountersAtTheirLimitStayThere) {
    constexpr int Max = std::numeric_limits<int>::max();
    Order({1, 2});
    game.StageDisplayNo = Max;
    game.Round = Max;
    game.AvatarSkin.RewardCount = Max;
    // The second play completes the list, which is where the round would grow. Adding one to a
    // signed maximum is undefined, so the rules have to stop at the limit.
    for (int i = 0; i < 2; ++i) Play();
    EXPECT_EQ(game.StageDisplayNo, Max);
    EXPECT_EQ(game.Round, Max);
    EXPECT_EQ(game.AvatarSkin.RewardCount, Max);
}

TEST_F(ProgressionTest, NewRoundClearsTheOnceOnlyReportsOfTheOpenedStage) {
    Order({1, 2});
    // The reference stays valid through the calls below, so the checks see what CheckRound writes
    // into the record.
    auto& record = game.GetStageData(GameMode::Normal, 1);
    record.Round = 1;
    record.Analytics = {.IsGAStart = true, .IsGAComplete = true, .IsGABonusBreak = true};
    const Progression::Stage s = rules.OpenStage(game);
    rules.CheckRound(game, s);
    EXPECT_TRUE(record.Analytics.IsGAStart);  // same round: kept
    game.Round = 2;
    rules.CheckRound(game, s);
    EXPECT_FALSE(record.Analytics.IsGAStart);
    EXPECT_FALSE(record.Analytics.IsGAComplete);
    // Start and completion reports may be sent again in a new round, but the bonus break flag is
    // kept.
    EXPECT_TRUE(record.Analytics.IsGABonusBreak);
    EXPECT_EQ(record.Round, 2);
}

TEST_F(ProgressionTest, SkinOfferRule) {
    AddSkin(0, Lock::None);
    AddSkin(1, Lock::Video);
    AddSkin(2, Lock::Video);
    AddSkin(7, Lock::Special);
    // Only the two video skins can be offered: number 0 has no lock and number 7 is a special one.
    system.SkinRewardFirstUnlockNo = 2;
    struct Case {
        const char* what;
        bool videoReady;
        GameMode mode;
        int interval, rewardCount;
        bool invited;
        std::vector<int> owned;
        std::set<int> offered;  // empty: no offer
    };
    // The stage being completed counts as well: with an interval of 3, a count of 1 makes 2 and
    // gives no offer, while a count of 2 makes 3 and gives one. With an interval of 1 and a count
    // of 0 an offer is due at once.
    const Case cases[] = {
        {"first offer is the configured skin, owned or not", true, GameMode::Normal, 1, 0, false, {2}, {2}},
        {"later offers pick an unowned video skin", true, GameMode::Normal, 1, 0, true, {2}, {1}},
        {"either unowned video skin", true, GameMode::Normal, 1, 0, true, {}, {1, 2}},
        {"every video skin owned", true, GameMode::Normal, 1, 0, true, {1, 2}, {}},
        {"no video ready", false, GameMode::Normal, 1, 0, false, {}, {}},
        {"bonus stage", true, GameMode::Bonus, 1, 0, false, {}, {}},
        {"count one short of the interval", true, GameMode::Normal, 3, 1, false, {}, {}},
        {"count reaches the interval with this stage", true, GameMode::Normal, 3, 2, false, {}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game = GameData{};
        system.SkinRewardInterval = c.interval;
        game.AvatarSkin.RewardCount = c.rewardCount;
        // False means the first offer is still to come. SkinOffer leaves the flag alone, so all
        // forty calls in a case see the same state.
        game.AvatarSkin.IsFirstInvitation = c.invited;
        for (int no : c.owned) game.GetAvatarData(no).Status = App::Manager::SkinData::StatusType::Unlock;
        std::set<int> seen;
        // Repeated calls collect the whole range of the random pick, which lets a case expect both
        // skins and not just one of them.
        for (int i = 0; i < 40; ++i)
            if (const auto* s = rules.SkinOffer(game, c.mode, c.videoReady)) seen.insert(s->No);
        EXPECT_EQ(seen, c.offered);
    }
}

TEST_F(ProgressionTest, FirstOfferFallsBackToAVideoSkinWhenTheConfiguredOneIsMissing) {
    AddSkin(1, Lock::Video);
    // No skin 42 is in the catalogue, so the rule must turn to the unowned video skins and not
    // return null.
    system.SkinRewardFirstUnlockNo = 42;
    const auto* s = rules.SkinOffer(game, GameMode::Normal, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->No, 1);
}

TEST_F(ProgressionTest, CompletionsCountTowardsSkinOffersFromTheStartNumber) {
    Order({1, 2, 3, 4, 5});
    // Completions with display numbers 1 and 2 come too early to count.
    system.SkinRewardStartStageNo = 3;
    for (int i = 0; i < 4; ++i) Play();
    EXPECT_EQ(game.AvatarSkin.RewardCount, 2);  // display numbers 3 and 4
}

}  // namespace
