// The game's save system: owns the saved data, supplies the cipher settings, assigns the installation
// id after loading, and finds or creates stage and skin records.
#pragma once

#include <memory>
#include <string>

#include "game/App/Manager/SaveData.h"
#include "game/Core/SaveSystem.h"

namespace Engine {
class Settings;
}

namespace Tessera::App::Manager {

class SaveManager : public Core::SaveSystem {
public:
    // Where the cipher settings live: content/settings/save.json, keys "key" and "iv".
    static constexpr const char* SettingsFile = "save";
    static constexpr const char* KeySetting = "key";
    static constexpr const char* IvSetting = "iv";

    // The save system viewed as the game's; none when there is no save manager.
    static SaveManager* Instance();

    ConfigData& Config() { return _SaveData.Config; }
    GameData& Game() { return _SaveData.Game; }

    StageData& GetStageData(GameMode mode, int no) { return _SaveData.Game.GetStageData(mode, no); }
    SkinData& GetAvatarData(int no) { return _SaveData.Game.GetAvatarData(no); }

    // The configured cipher values, for tools that read saves without a save manager.
    static std::string ConfiguredKey(const Engine::Settings& settings);
    static std::string ConfiguredIV(const Engine::Settings& settings);
    // A random identifier: 32 lowercase hexadecimal digits in groups 8-4-4-4-12.
    static std::string NewGuid();

protected:
    std::string AesIV() const override;
    std::string AesKey() const override;
    const Core::SaveDataBase& _AppData() const override { return _SaveData; }
    void LoadJson(const std::string& json) override;
    void CompletedSave() override {}
    void CompletedLoad() override;

private:
    SaveData _SaveData;
};

}  // namespace Tessera::App::Manager
