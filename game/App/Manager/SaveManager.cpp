/*
 * Connects the generic save system to the game's own data. The base class obtains the cipher
 * values and the JSON loading through the overrides here, and CompletedLoad then gives the data an
 * identifier if it has none.
 */
#include "game/App/Manager/SaveManager.h"

#include <random>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"

namespace Tessera::App::Manager {

TESSERA_CONTENT_NAME(SaveManager, "App.Manager.SaveManager");

// Null also when the registered save system is of another type.
SaveManager* SaveManager::Instance() { return dynamic_cast<SaveManager*>(Core::SaveSystem::Instance()); }

std::string SaveManager::ConfiguredKey(const Engine::Settings& settings) {
    return settings.GetString(SettingsFile, KeySetting, "");
}

std::string SaveManager::ConfiguredIV(const Engine::Settings& settings) {
    return settings.GetString(SettingsFile, IvSetting, "");
}

std::string SaveManager::AesKey() const { return ConfiguredKey(Engine::Runtime::Require().GetSettings()); }

std::string SaveManager::AesIV() const { return ConfiguredIV(Engine::Runtime::Require().GetSettings()); }

// Parsing finishes before the assignment, so text that throws leaves the current data as it was.
void SaveManager::LoadJson(const std::string& json) { _SaveData = SaveData::FromJson(json); }

void SaveManager::CompletedLoad() {
    // Only an empty identifier is filled, so an installation keeps the one it loaded.
    if (_SaveData.Game.Guid.empty()) _SaveData.Game.Guid = NewGuid();
}

std::string SaveManager::NewGuid() {
    // Not the shared seeded source: every installation needs its own identifier, also in seeded runs.
    static std::random_device device;
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        // Each 32-bit draw fills four bytes, lowest first, so four draws make the 16 bytes.
        const std::uint32_t r = device();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // variant 1
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0x0F]);
    }
    return out;
}
}  // namespace Tessera::App::Manager
