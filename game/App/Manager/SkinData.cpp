/*
 * Converts a skin record to and from JSON, storing the status as its enum value.
 */
#include "game/App/Manager/SkinData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const SkinData& v) {
    j = {{"No", v.No}, {"Status", Core::SaveJson::EnumValue(v.Status)}, {"Amount", v.Amount}};
}

void from_json(const nlohmann::ordered_json& j, SkinData& v) {
    if (!Core::SaveJson::IsObject(j, "skin record")) return;
    // The keys must match those in to_json, or saved values are not found again.
    Read(j, "No", v.No);
    Read(j, "Status", v.Status);
    Read(j, "Amount", v.Amount);
}

}  // namespace Tessera::App::Manager
