// Settings from content/settings/*.json, overridden by <data dir>/settings.json and then by environment
// variables named TESSERA_SETTING__<file>__<key> (the value is read as JSON, else as a string).
#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Settings {
public:
    Settings(std::string settingsDir, std::string dataDir);
    ~Settings();

    // The merged object of one settings file ("physics" for physics.json); an empty object if absent.
    const nlohmann::json& File(const std::string& file) const;
    // A key of a file, or null when absent.
    const nlohmann::json* Find(const std::string& file, const std::string& key) const;

    bool GetBool(const std::string& file, const std::string& key, bool fallback) const;
    int GetInt(const std::string& file, const std::string& key, int fallback) const;
    float GetFloat(const std::string& file, const std::string& key, float fallback) const;
    std::string GetString(const std::string& file, const std::string& key, const std::string& fallback) const;

    // Overrides one key in memory (tests, command-line switches).
    void Set(const std::string& file, const std::string& key, const nlohmann::json& value);

    // $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
    static std::string DefaultDataDir();

private:
    nlohmann::json& Load(const std::string& file) const;
    std::string settingsDir_;
    std::string dataDir_;
    mutable std::map<std::string, nlohmann::json> files_;
};

}  // namespace Engine
