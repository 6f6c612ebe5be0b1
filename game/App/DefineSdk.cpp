#include "game/App/DefineSdk.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"

namespace Tessera::App {

std::string DefineSdk::AttributionApiKey(const Engine::Settings& settings) {
    std::string key = settings.GetString(SettingsFile, AttributionApiKeySetting, "");
    const bool wellFormed = std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    if (wellFormed) return key;
    // The settings only hold the length; a key in the wrong alphabet would be refused by the service anyway.
    // The line never shows the key.
    Engine::Log::Warning(std::string("sdk.json: ") + AttributionApiKeySetting +
                         " is not upper-case letters and digits; attribution runs without a key");
    return "";
}

}  // namespace Tessera::App
