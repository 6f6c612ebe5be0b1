/*
 * Carries the report flags of a record through JSON, each under the same key both ways.
 */
#include "game/App/Manager/AnalyticsData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const AnalyticsData& v) {
    j = {{"IsGAStart", v.IsGAStart},
         {"IsGAComplete", v.IsGAComplete},
         {"IsGABonusBreak", v.IsGABonusBreak},
         {"IsGABonusGet", v.IsGABonusGet}};
}

void from_json(const nlohmann::ordered_json& j, AnalyticsData& v) {
    // A value rejected here leaves v exactly as the caller passed it; in a fresh record that is
    // every flag false.
    if (!Core::SaveJson::IsObject(j, "Analytics")) return;
    Read(j, "IsGAStart", v.IsGAStart);
    Read(j, "IsGAComplete", v.IsGAComplete);
    Read(j, "IsGABonusBreak", v.IsGABonusBreak);
    Read(j, "IsGABonusGet", v.IsGABonusGet);
}

}  // namespace Tessera::App::Manager
