// Saved progress: the installation id, the stage records, the progression state, skins and ad pacing.
#pragma once

#include <deque>
#include <string>

#include "game/App/Manager/AdData.h"
#include "game/App/Manager/AvatarSkinData.h"
#include "game/App/Manager/GameMode.h"
#include "game/App/Manager/StageData.h"

namespace Tessera::App::Manager {

struct GameData {
    std::string Guid;
    // A deque: the stage driver keeps its record while others are appended, so records must never move.
    std::deque<StageData> Stages;
    int Round = 1;
    int PlayingStageNo = 1;
    int StageDisplayNo = 1;
    GameMode PlayingMode = GameMode::Normal;
    int BonusStageNo = 0;
    AvatarSkinData AvatarSkin;

    AdData& Ad() { return _Ad; }
    const AdData& Ad() const { return _Ad; }
    void SetAd(const AdData& v) { _Ad = v; }

    // The first record of (mode, no), appended with defaults when there is none.
    StageData& GetStageData(GameMode mode, int no);
    // The first skin record of `no`, appended (locked) when there is none.
    SkinData& GetAvatarData(int no);

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("Guid", self.Guid);
        member("Stages", self.Stages);
        member("Round", self.Round);
        member("PlayingStageNo", self.PlayingStageNo);
        member("StageDisplayNo", self.StageDisplayNo);
        member("PlayingMode", self.PlayingMode);
        member("BonusStageNo", self.BonusStageNo);
        member("AvatarSkin", self.AvatarSkin);
        member("Ad", self._Ad);
    }

private:
    AdData _Ad;
};

}  // namespace Tessera::App::Manager
