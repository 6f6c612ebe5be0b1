/*
 * Stores the settings as one JSON object and restores them key by key, with the same spelling
 * needed on both sides.
 */
#include "game/App/Manager/ConfigData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const ConfigData& v) {
    j = {{"IsSe", v.IsSe},           {"IsBgm", v.IsBgm},
         {"IsReview", v.IsReview},   {"ReviewCount", v.ReviewCount},
         {"IsFirstBoot", v.IsFirstBoot}, {"IsTutorial", v.IsTutorial}};
}

void from_json(const nlohmann::ordered_json& j, ConfigData& v) {
    // On this return v is untouched, so a fresh record keeps IsSe and IsBgm on and the other flags
    // off.
    if (!Core::SaveJson::IsObject(j, "Config")) return;
    Read(j, "IsSe", v.IsSe);
    Read(j, "IsBgm", v.IsBgm);
    Read(j, "IsReview", v.IsReview);
    Read(j, "ReviewCount", v.ReviewCount);
    Read(j, "IsFirstBoot", v.IsFirstBoot);
    Read(j, "IsTutorial", v.IsTutorial);
}

}  // namespace Tessera::App::Manager
