// The outside services' keys, read from the settings (content/settings/sdk.json) rather than kept in code.
#pragma once

#include <string>

namespace Engine {
class Settings;
}

namespace Tessera::App {

class DefineSdk {
public:
    static constexpr const char* SettingsFile = "sdk";
    static constexpr const char* AttributionApiKeySetting = "AttributionApiKey";
    // Empty when no key is configured or the configured one is not upper-case letters and digits.
    static std::string AttributionApiKey(const Engine::Settings& settings);
};

}  // namespace Tessera::App
