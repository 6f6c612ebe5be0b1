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
    // Members absent from the text (or null) keep their defaults; throws, naming the member, when
    // the text cannot be mapped or a value does not fit its member.
    static SaveData FromJson(const std::string& json);

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("Config", self.Config);
        member("Game", self.Game);
    }
};

}  // namespace Tessera::App::Manager
