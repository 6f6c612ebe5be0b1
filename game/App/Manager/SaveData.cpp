#include "game/App/Manager/SaveData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

std::string SaveData::ToJson() const {
    const nlohmann::ordered_json j = {{"Config", Config}, {"Game", Game}};
    return j.dump();
}

SaveData SaveData::FromJson(const std::string& json) {
    const auto j = nlohmann::ordered_json::parse(json);
    SaveData data;
    if (!Core::SaveJson::IsObject(j, "save data")) return data;
    Core::SaveJson::Read(j, "Config", data.Config);
    Core::SaveJson::Read(j, "Game", data.Game);
    return data;
}

}  // namespace Tessera::App::Manager
