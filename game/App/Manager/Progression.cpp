/*
 * Decides which stage comes next and which skins are offered, by editing the saved GameData
 * against the stage, system and avatar catalogues. RepairSavedStage should come before OpenStage,
 * which takes the saved numbers as they are and returns the Stage that the other methods expect. A
 * finished normal stage goes to Advance, which picks the next normal stage and may put a bonus in
 * front of it; a finished bonus goes to FinishBonus. Stage records double as history: their
 * existence means played, their Round drives the random loop.
 */
#include "game/App/Manager/Progression.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "game/App/Manager/GameData.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"

namespace Tessera::App::Manager {

namespace {

// Sorting by fresh random keys and taking the first is a uniform choice; drawing the index directly
// gives the same distribution.
template <class T>
const T* PickUniform(const std::vector<const T*>& items, Engine::Random& random) {
    // Null tells NextNormal to start a new round and SkinOffer to offer nothing.
    if (items.empty()) return nullptr;
    return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

// Counters come from a save a player may have edited; one at the top of its range stays there.
void Increment(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

Progression::Progression(const Data::DataStage& stage, const Data::DataSystem& system, const Data::DataAvatar& avatar,
                         Engine::Random& random)
    : stage_(stage), system_(system), avatar_(avatar), random_(random) {}

// Unlocked by default, or present in the save; the Status of the saved record is not consulted.
bool Progression::IsOwned(const AvatarSkinData& skins, const Data::DataAvatar::SkinData& skin) {
    if (skin.Lock == Data::DataAvatar::LockType::None) return true;
    return std::any_of(skins.Skins.begin(), skins.Skins.end(), [&](const SkinData& s) { return s.No == skin.No; });
}

// Counts from 1 so that 0 can mean absent; a stage listed twice gives its first place.
int Progression::PositionOf(int stageNo) const {
    for (std::size_t i = 0; i < stage_.Order.size(); ++i)
        if (stage_.Order[i].StageNo == stageNo) return static_cast<int>(i) + 1;
    return 0;
}

int Progression::BonusIndexOf(int stageNo) const {
    for (std::size_t i = 0; i < stage_.Bonus.size(); ++i)
        if (stage_.Bonus[i].StageNo == stageNo) return static_cast<int>(i);
    return -1;
}

// A record of either mode counts as played, cleared or not, and OpenStage is enough to create one.
int Progression::FirstUnplayed(const GameData& game) const {
    auto played = [&](int no) {
        return std::any_of(game.Stages.begin(), game.Stages.end(), [no](const StageData& r) { return r.StageNo == no; });
    };
    for (const auto& entry : stage_.Order)
        if (!played(entry.StageNo)) return entry.StageNo;
    return 0;
}

// Returns true when it changed the save. A dropped bonus falls through to the second check, since
// the normal stage behind it may be missing too.
bool Progression::RepairSavedStage(GameData& game) const {
    bool repaired = false;
    if (game.PlayingMode == GameMode::Bonus && BonusIndexOf(game.BonusStageNo) < 0) {
        // The normal stage that follows the bonus was chosen when the bonus was scheduled.
        Engine::Log::Warning("saved bonus stage " + std::to_string(game.BonusStageNo) +
                             " is not in the catalogue: skipping it for normal stage " +
                             std::to_string(game.PlayingStageNo));
        game.PlayingMode = GameMode::Normal;
        repaired = true;
    }
    // A valid bonus ends the check here, leaving PlayingStageNo unexamined while the bonus is
    // pending.
    if (game.PlayingMode == GameMode::Bonus || PositionOf(game.PlayingStageNo) > 0) return repaired;

    const int saved = game.PlayingStageNo;
    int next = FirstUnplayed(game);
    std::string why = "the first stage not yet played";
    if (next == 0) {
        const auto first = std::find_if(stage_.Order.begin(), stage_.Order.end(), [](auto& e) { return e.StageNo != 0; });
        if (first == stage_.Order.end()) {
            Engine::Log::Error("saved stage " + std::to_string(saved) + " is not in the catalogue, which has no stage");
            return repaired;
        }
        next = first->StageNo;
        why = "the first stage, every stage having been played";
    }
    Engine::Log::Warning("saved stage " + std::to_string(saved) + " is not in the catalogue: opening stage " +
                         std::to_string(next) + ", " + why);
    game.PlayingStageNo = next;
    return true;
}

Progression::Stage Progression::OpenStage(GameData& game) const {
    Stage s;
    s.Mode = game.PlayingMode;
    s.StageNo = s.Mode == GameMode::Bonus ? game.BonusStageNo : game.PlayingStageNo;
    s.StageDisplayNo = game.StageDisplayNo;
    // Called for its side effect: the record it appends makes the stage count as played.
    game.GetStageData(s.Mode, s.StageNo);
    // Indexes Bonus or Order according to the mode. A missing stage gives -1 either way, as
    // position 0 less 1 does, and Layout then returns null.
    s.StageIndex = s.Mode == GameMode::Bonus ? BonusIndexOf(s.StageNo) : PositionOf(s.StageNo) - 1;
    return s;
}

Engine::SceneObject* Progression::Layout(const Stage& stage) const {
    if (stage.StageIndex < 0) return nullptr;
    const auto i = static_cast<std::size_t>(stage.StageIndex);
    if (stage.Mode == GameMode::Bonus) return i < stage_.Bonus.size() ? stage_.Bonus[i].Template.Get() : nullptr;
    return i < stage_.Order.size() ? stage_.Order[i].Template.Get() : nullptr;
}

// Acts once per round and record. The new stamp also takes the stage out of NextNormal's draw for
// this round.
void Progression::CheckRound(GameData& game, const Stage& stage) const {
    if (stage.Mode != GameMode::Normal) return;
    StageData& record = game.GetStageData(stage.Mode, stage.StageNo);
    if (record.Round == game.Round) return;
    record.Analytics.Reset();
    record.Round = game.Round;
}

int Progression::NextNormal(GameData& game, const Stage& stage) const {
    const auto& order = stage_.Order;
    // First pass: the list in order.
    if (game.Round == 1) {
        // With 30 entries, index 28 leads to entry 29, while index 29 gives 30 and ends the first
        // pass.
        const auto next = static_cast<std::size_t>(stage.StageIndex + 1);
        if (next < order.size()) {
            // An entry numbered 0 is no stage: the search goes on below without ending the round.
            if (order[next].StageNo != 0) return order[next].StageNo;
        } else {
            game.Round = 2;
        }
    }
    // Stages added to the list later come before any repetition.
    if (const int unplayed = FirstUnplayed(game); unplayed != 0) return unplayed;
    // The loop: a random loopable stage not yet cleared in this round; when none is left, a new round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<const StageData*> candidates;
        for (const StageData& r : game.Stages) {
            // Advance has just stamped the finished stage, but if the round then rises from 1 to 2
            // its stamp of 1 would qualify again; comparing StageNo prevents an immediate repeat.
            if (r.Mode != GameMode::Normal || r.Round >= game.Round || r.StageNo == stage.StageNo) continue;
            const int position = PositionOf(r.StageNo);
            // StageNoLoopStart is compared with the place in the list, not with the stage number.
            // The test for 0 drops stages that have left the list.
            if (position > 0 && position >= system_.StageNoLoopStart) candidates.push_back(&r);
        }
        if (const StageData* pick = PickUniform(candidates, random_)) return pick->StageNo;
        // With all records stamped 3 in round 3 nothing qualifies; in round 4 they all pass the
        // round test, hence the second attempt.
        Increment(game.Round);
    }
    // No loopable stage exists besides the finished one.
    return 0;
}

void Progression::ScheduleBonus(GameData& game, int d) const {
    // A catalogue without bonus layouts or spacing schedules none (the check would divide by zero).
    if (stage_.Bonus.empty() || system_.BonusInterval <= 0) return;
    // With a start of 5 and an interval of 4, a bonus follows display numbers 5, 9 and 13, but not
    // 8.
    if (d < system_.BonusStartStageNo || (d - system_.BonusStartStageNo) % system_.BonusInterval != 0) return;

    AvatarSkinData& skins = game.AvatarSkin;
    std::vector<const Data::DataAvatar::SkinData*> locked;
    for (const auto& s : avatar_.Skins)
        if (s.Lock == Data::DataAvatar::LockType::Special && !IsOwned(skins, s)) locked.push_back(&s);
    // A bonus needs a skin to give, so none is scheduled once every Special skin is owned.
    if (locked.empty()) return;
    std::stable_sort(locked.begin(), locked.end(), [](auto* a, auto* b) { return a->Amount < b->Amount; });

    const Data::DataAvatar::SkinData* previous = avatar_.Find(skins.BonusAvatarNo);
    const int prev = previous ? previous->Amount : -1;
    // Moves on to the next larger Amount and wraps around: with 100, 200 and 300 locked, 200 leads
    // to 300 and 300 back to 100.
    auto chosen = std::find_if(locked.begin(), locked.end(), [prev](auto* s) { return s->Amount > prev; });
    skins.BonusAvatarNo = (chosen != locked.end() ? *chosen : locked.front())->No;

    std::vector<const Data::DataStage::BonusData*> inRange;
    // An EndStageNo of 0 or less leaves the range open; 10 to 20 still admits 20.
    for (const auto& b : stage_.Bonus)
        if (b.StartStageNo <= d && (b.EndStageNo <= 0 || b.EndStageNo >= d)) inRange.push_back(&b);
    if (inRange.empty()) inRange.push_back(&stage_.Bonus.front());
    // Rotates from the last bonus played: among 101, 102 and 103, 102 leads to 103 and 103 to 101.
    // A last bonus outside the range starts at the first.
    std::size_t next = 0;
    for (std::size_t j = 0; j < inRange.size(); ++j)
        if (inRange[j]->StageNo == game.BonusStageNo) {
            next = j + 1 < inRange.size() ? j + 1 : 0;
            break;
        }
    game.BonusStageNo = inRange[next]->StageNo;
    game.PlayingMode = GameMode::Bonus;
}

void Progression::Advance(GameData& game, const Stage& stage) const {
    StageData& record = game.GetStageData(stage.Mode, stage.StageNo);
    record.IsClear = true;
    // Stamped before NextNormal, which may raise the round; stamped afterwards, the stage would
    // sit out the whole new round.
    record.Round = game.Round;

    const int next = NextNormal(game, stage);
    // Reset first, because ScheduleBonus only ever switches to Bonus and may return early.
    game.PlayingMode = GameMode::Normal;
    ScheduleBonus(game, stage.StageDisplayNo);
    // Must precede the assignment below. A second Advance for the same stage then no longer
    // matches, unless the same stage was chosen again.
    if (game.PlayingStageNo == stage.StageNo) Increment(game.StageDisplayNo);
    game.PlayingStageNo = next;
    Engine::Log::Debug("next round:" + std::to_string(game.Round) + " no:" + std::to_string(game.PlayingStageNo) +
                       ", disp:" + std::to_string(game.StageDisplayNo));
    if (stage.StageDisplayNo >= system_.SkinRewardStartStageNo) Increment(game.AvatarSkin.RewardCount);
}

// PlayingStageNo already holds the normal stage Advance chose, and BonusStageNo stays as the
// starting point of the next rotation.
void Progression::FinishBonus(GameData& game, const Stage& stage) const {
    game.GetStageData(stage.Mode, stage.StageNo).IsClear = true;
    game.PlayingMode = GameMode::Normal;
}

const Data::DataAvatar::SkinData* Progression::SkinOffer(const GameData& game, GameMode mode, bool isVideoReady) const {
    if (!isVideoReady || mode != GameMode::Normal) return nullptr;
    const AvatarSkinData& skins = game.AvatarSkin;
    // An interval of 3 allows an offer from a count of 2 onwards; the count is not reset here.
    if (skins.RewardCount < system_.SkinRewardInterval - 1) return nullptr;
    // Until the first invitation is marked, the configured skin takes precedence; a number the
    // catalogue lacks falls through to the draw.
    if (!skins.IsFirstInvitation)
        if (const auto* first = avatar_.Find(system_.SkinRewardFirstUnlockNo)) return first;
    std::vector<const Data::DataAvatar::SkinData*> candidates;
    for (const auto& s : avatar_.Skins)
        if (s.Lock == Data::DataAvatar::LockType::Video && !IsOwned(skins, s)) candidates.push_back(&s);
    return PickUniform(candidates, random_);
}

}  // namespace Tessera::App::Manager
