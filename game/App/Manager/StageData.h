// The saved record of one stage, keyed by mode and stage number.
#pragma once

#include <nlohmann/json_fwd.hpp>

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
};

void to_json(nlohmann::ordered_json& j, const StageData& v);
void from_json(const nlohmann::ordered_json& j, StageData& v);

}  // namespace Tessera::App::Manager
