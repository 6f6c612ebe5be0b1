// Saved settings.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Tessera::App::Manager {

struct ConfigData {
    bool IsSe = true;
    bool IsBgm = true;
    bool IsReview = false;
    int ReviewCount = 0;
    bool IsFirstBoot = false;
    bool IsTutorial = false;
};

void to_json(nlohmann::ordered_json& j, const ConfigData& v);
void from_json(const nlohmann::ordered_json& j, ConfigData& v);

}  // namespace Tessera::App::Manager
