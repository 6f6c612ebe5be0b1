/*
 * Turns the saved settings and progress into JSON text and back, through the shared member
 * mapping.
 */
#include "game/App/Manager/SaveData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

std::string SaveData::ToJson() const { return Core::SaveJson::ToJson(*this).dump(); }

SaveData SaveData::FromJson(const std::string& json) {
    SaveData data;
    const auto j = Core::SaveJson::Json::parse(json);
    // A bare JSON null passes, while an array, string or number is refused here.
    if (!j.is_null() && !j.is_object()) throw std::runtime_error("save data: not a JSON object");
    Core::SaveJson::FromJson(j, data, "");
    return data;
}

}  // namespace Tessera::App::Manager
