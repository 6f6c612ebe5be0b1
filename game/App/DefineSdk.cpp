#include "game/App/DefineSdk.h"

#include "engine/Core/Settings.h"

namespace Tessera::App {

std::string DefineSdk::AttributionApiKey(const Engine::Settings& settings) {
    return settings.GetString(SettingsFile, AttributionApiKeySetting, "");
}

}  // namespace Tessera::App
