// The saved record of one stage, keyed by mode and stage number.
#pragma once

#include "game/App/Manager/AnalyticsData.h"
#include "game/App/Manager/GameMode.h"

namespace Tessera::App::Manager {

struct StageData {
    GameMode Mode = GameMode::Normal;
    int StageNo = 0;
    bool IsClear = false;
    bool IsEnter = false;
    int Round = 0;  // the round in which the stage was last started or completed
    AnalyticsData Analytics;

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("Mode", self.Mode);
        member("StageNo", self.StageNo);
        member("IsClear", self.IsClear);
        member("IsEnter", self.IsEnter);
        member("Round", self.Round);
        member("Analytics", self.Analytics);
    }
};

}  // namespace Tessera::App::Manager
