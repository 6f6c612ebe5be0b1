// The progression rules: which stage opens, what follows a completed stage (first pass, unplayed stages,
// random loop in rounds), bonus stages with their avatars, the display number and the skin offers.
#pragma once

#include "game/App/Manager/GameMode.h"
#include "game/Data/DataAvatar.h"

namespace Engine {
class Random;
class SceneObject;
}  // namespace Engine

namespace Tessera::Data {
class DataStage;
class DataSystem;
}  // namespace Tessera::Data

namespace Tessera::App::Manager {

struct AvatarSkinData;
struct GameData;

class Progression {
public:
    // What the game controller holds while a stage is played, and where the layout sits in its list.
    struct Stage {
        GameMode Mode = GameMode::Normal;
        int StageNo = 0;
        int StageDisplayNo = 1;
        int StageIndex = -1;  // -1 when the catalogue lacks the stage
    };

    // The catalogue and the random source must outlive the rules.
    Progression(const Data::DataStage& stage, const Data::DataSystem& system, const Data::DataAvatar& avatar,
                Engine::Random& random);

    // A saved stage the catalogue lacks (a shrunk catalogue, a damaged number) would open an empty stage
    // that can never end: points the saved progress at a playable stage instead, says which and why, and
    // returns whether it changed anything (the caller saves the change).
    bool RepairSavedStage(GameData& game) const;
    // The stage the saved progress names; its record is created when missing.
    Stage OpenStage(GameData& game) const;
    // The layout template of an opened stage, or null.
    Engine::SceneObject* Layout(const Stage& stage) const;
    // A normal stage opened in a new round (not as a retry) reports its analytics again.
    void CheckRound(GameData& game, const Stage& stage) const;
    // After a normal stage is completed: the next stage, a bonus stage when one is due, the display number.
    void Advance(GameData& game, const Stage& stage) const;
    // After a bonus stage is completed: back to the normal stage already chosen.
    void FinishBonus(GameData& game, const Stage& stage) const;
    // The skin offered after this stage, or null.
    const Data::DataAvatar::SkinData* SkinOffer(const GameData& game, GameMode mode, bool isVideoReady) const;

    static bool IsOwned(const AvatarSkinData& skins, const Data::DataAvatar::SkinData& skin);

private:
    int NextNormal(GameData& game, const Stage& stage) const;
    // The first stage of the list that no saved record names, or 0.
    int FirstUnplayed(const GameData& game) const;
    int BonusIndexOf(int stageNo) const;
    void ScheduleBonus(GameData& game, int displayNo) const;
    int PositionOf(int stageNo) const;

    const Data::DataStage& stage_;
    const Data::DataSystem& system_;
    const Data::DataAvatar& avatar_;
    Engine::Random& random_;
};

}  // namespace Tessera::App::Manager
