// Settings from content/settings/*.json, overridden by <data dir>/settings.json and then by environment
// variables named TESSERA_SETTING__<file>__<key> (the value is read as JSON, else as a string).
// An override the shipped file does not allow (see SettingsSchema) is one warning and is not used, so a
// machine's odd settings never stop or hang the game; a broken shipped file is an error when it is read.
#pragma once

#include <map>
#include <string>
#include <vector>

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

    // The faults of the shipped files in a settings folder, each beginning with the file's name under the
    // folder ("physics.json: substeps = 0 is outside 1..32"), or with the folder when there is none: files
    // that do not parse, values outside their type or range, keys without a range, ranges that fit no key.
    static std::vector<std::string> Validate(const std::string& settingsDir);

private:
    struct EnvOverride {
        std::string variable, key, text;
    };
    void ReadOverrides();
    nlohmann::json& Load(const std::string& file) const;
    std::string settingsDir_;
    std::string dataDir_;
    std::vector<std::string> shipped_;                          // file names without .json
    std::map<std::string, nlohmann::json> userSections_;        // of <data dir>/settings.json, by file
    std::map<std::string, std::vector<EnvOverride>> environment_;  // by file, in environment order
    mutable std::map<std::string, nlohmann::json> files_;
};

}  // namespace Engine
