#include "engine/Core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

extern char** environ;

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
json ReadJsonFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return json::object();
    try {
        json j = json::parse(in);
        if (!j.is_object()) throw std::runtime_error("top level is not an object");
        return j;
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": invalid settings: " + e.what());
    }
}
}  // namespace

Settings::Settings(std::string settingsDir, std::string dataDir)
    : settingsDir_(std::move(settingsDir)), dataDir_(std::move(dataDir)) {}

Settings::~Settings() = default;

std::string Settings::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tessera";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tessera";
    return "tessera-data";
}

json& Settings::Load(const std::string& file) const {
    auto it = files_.find(file);
    if (it != files_.end()) return it->second;
    json merged = ReadJsonFile(fs::path(settingsDir_) / (file + ".json"));
    const json user = ReadJsonFile(fs::path(dataDir_) / "settings.json");
    if (auto u = user.find(file); u != user.end() && u->is_object()) merged.merge_patch(*u);
    const std::string prefix = "TESSERA_SETTING__" + file + "__";
    for (char** env = environ; env && *env; ++env) {
        const std::string entry = *env;
        if (entry.rfind(prefix, 0) != 0) continue;
        const auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = entry.substr(prefix.size(), eq - prefix.size());
        const std::string value = entry.substr(eq + 1);
        json parsed = json::parse(value, nullptr, false);
        merged[key] = parsed.is_discarded() ? json(value) : parsed;
    }
    return files_.emplace(file, std::move(merged)).first->second;
}

const json& Settings::File(const std::string& file) const { return Load(file); }

const json* Settings::Find(const std::string& file, const std::string& key) const {
    const json& f = Load(file);
    auto it = f.find(key);
    return it == f.end() ? nullptr : &*it;
}

bool Settings::GetBool(const std::string& file, const std::string& key, bool fallback) const {
    const json* v = Find(file, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
int Settings::GetInt(const std::string& file, const std::string& key, int fallback) const {
    const json* v = Find(file, key);
    return v && v->is_number() ? v->get<int>() : fallback;
}
float Settings::GetFloat(const std::string& file, const std::string& key, float fallback) const {
    const json* v = Find(file, key);
    return v && v->is_number() ? v->get<float>() : fallback;
}
std::string Settings::GetString(const std::string& file, const std::string& key, const std::string& fallback) const {
    const json* v = Find(file, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

void Settings::Set(const std::string& file, const std::string& key, const json& value) { Load(file)[key] = value; }

}  // namespace Engine
