/*
 * Converts a stage record to and from JSON, with its analytics flags nested as a value of their
 * own.
 */
#include "game/App/Manager/StageData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const StageData& v) {
    // A field added to the record needs an entry here and a matching Read below, under the same
    // key.
    j = {{"Mode", Core::SaveJson::EnumValue(v.Mode)},
         {"StageNo", v.StageNo},
         {"IsClear", v.IsClear},
         {"IsEnter", v.IsEnter},
         {"Round", v.Round},
         {"Analytics", v.Analytics}};
}

void from_json(const nlohmann::ordered_json& j, StageData& v) {
    // When this check fails, the record keeps the values it came with.
    if (!Core::SaveJson::IsObject(j, "stage record")) return;
    Read(j, "Mode", v.Mode);
    Read(j, "StageNo", v.StageNo);
    Read(j, "IsClear", v.IsClear);
    Read(j, "IsEnter", v.IsEnter);
    Read(j, "Round", v.Round);
    Read(j, "Analytics", v.Analytics);
}

}  // namespace Tessera::App::Manager
