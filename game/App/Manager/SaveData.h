// The one object the game saves: settings and progress.
#pragma once

#include <string>

#include "game/App/Manager/ConfigData.h"
#include "game/App/Manager/GameData.h"
#include "game/Core/SaveDataBase.h"

namespace Tessera::App::Manager {

class SaveData : public Core::SaveDataBase {
public:
    ConfigData Config;
    GameData Game;

    std::string ToJson() const override;
    // Members absent from the text (or null) keep their defaults; throws when the text cannot be mapped.
    static SaveData FromJson(const std::string& json);
};

}  // namespace Tessera::App::Manager
