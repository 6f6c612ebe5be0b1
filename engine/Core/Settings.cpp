/*
 * Answers typed setting lookups from shipped JSON files, overlaid first by the user's file and
 * then by environment variables. The constructor lists the shipped files, sorts the overrides into
 * per-file tables and loads each file; Load merges the three layers, passes each merged value
 * through the file's SettingsSchema and caches the result in files_. A refused override is logged
 * and leaves the value from the layer below. The getters read that cached object and return the
 * caller's fallback when a key is missing or of the wrong type. Validate works on a folder alone
 * and collects faults instead of logging them.
 */
#include "engine/Core/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/SettingsSchema.h"

extern char** environ;

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr std::string_view EnvPrefix = "TESSERA_SETTING__";

// Keys that begin with an underscore are notes, skipped in shipped and user files alike.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// Returns file names without their extension. A folder that cannot be opened yields an empty list
// rather than an exception, and the sorting is required by the binary search in ReadOverrides.
std::vector<std::string> JsonFilesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The reason alone, without the library's exception tag, so it reads well after a file name.
std::string Reason(const std::exception& e) {
    const std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0)
        if (const auto end = what.find("] "); end != std::string::npos) return what.substr(end + 2);
    return what;
}

// The messages leave out the path, because each caller puts the file name in front.
json ParseObject(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("is not a file");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot be read");
    json j = json::parse(in);
    if (!j.is_object()) throw std::runtime_error("the top level is not an object");
    return j;
}

// Cut short so that one warning stays one line whatever a machine's environment holds.
std::string Shown(const json& value) {
    // With the replace handler, invalid UTF-8 is substituted; by default dump would throw while a
    // warning is being built. Longer text keeps 57 bytes plus three dots, 60 in all.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}
}  // namespace

Settings::Settings(std::string settingsDir, std::string dataDir)
    : settingsDir_(std::move(settingsDir)), dataDir_(std::move(dataDir)), shipped_(JsonFilesIn(settingsDir_)) {
    // Must come before the loads below: they cache their result, so overrides read later would
    // have no effect.
    ReadOverrides();
    // Reading every file now warns of each bad override once, at start, whether or not this run reads it.
    for (const std::string& file : shipped_) {
        try {
            Load(file);
        } catch (const std::exception&) {
            // A broken shipped file is an error where it is read; not every command reads every file.
        }
    }
}

Settings::~Settings() = default;

// A variable that is set but empty counts as unset. The last resort is relative to the working
// directory.
std::string Settings::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tessera";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tessera";
    return "tessera-data";
}

void Settings::ReadOverrides() {
    auto shipped = [&](const std::string& file) { return std::binary_search(shipped_.begin(), shipped_.end(), file); };
    const fs::path userPath = fs::path(dataDir_) / "settings.json";
    const std::string user = userPath.string();
    std::error_code ec;
    if (fs::exists(userPath, ec)) {
        try {
            // A file that does not parse is ignored as a whole, while in a readable one each bad
            // section is dropped on its own. Neither stops the program from starting.
            const json sections = ParseObject(userPath);
            for (const auto& [file, section] : sections.items()) {
                if (IsComment(file)) continue;
                if (!shipped(file))
                    Log::Warning(user + ": " + file + ": there is no settings file " + file + ".json; ignored");
                else if (!section.is_object())
                    Log::Warning(user + ": " + file + " = " + Shown(section) + " is not a table of settings; ignored");
                else
                    userSections_[file] = section;
            }
        } catch (const std::exception& e) {
            Log::Warning(user + ": " + Reason(e) + "; ignoring the file and using the shipped settings");
        }
    }
    for (char** env = environ; env && *env; ++env) {
        const std::string entry = *env;
        if (entry.rfind(EnvPrefix, 0) != 0) continue;
        const auto eq = entry.find('=');
        const std::string variable = entry.substr(0, eq);
        const std::string name = variable.substr(EnvPrefix.size());
        // The first double underscore ends the file name, so a key may contain more of them: after
        // the prefix, "audio__a__b" means file "audio" and key "a__b". The checks below refuse an
        // empty file name, an empty key and an entry without an equals sign.
        const auto split = name.find("__");
        if (eq == std::string::npos || split == std::string::npos || split == 0 || split + 2 == name.size()) {
            Log::Warning(variable + ": not of the form TESSERA_SETTING__<file>__<key>; ignored");
            continue;
        }
        const std::string file = name.substr(0, split);
        if (!shipped(file)) {
            Log::Warning(variable + ": there is no settings file " + file + ".json; ignored");
            continue;
        }
        environment_[file].push_back({variable, name.substr(split + 2), entry.substr(eq + 1)});
    }
}

// Merges a file on first use and returns the cached object afterwards. A missing file is cached as
// an empty object, so lookups in it end in the caller's fallback. An invalid one throws and is not
// cached, so each later read throws again.
json& Settings::Load(const std::string& file) const {
    auto it = files_.find(file);
    if (it != files_.end()) return it->second;
    json merged = json::object();
    const fs::path path = fs::path(settingsDir_) / (file + ".json");
    std::error_code ec;
    if (!fs::exists(path, ec)) return files_.emplace(file, std::move(merged)).first->second;
    json shipped;
    try {
        shipped = ParseObject(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": invalid settings: " + Reason(e));
    }
    std::vector<std::string> declarationFaults;  // for `tessera check`; they stop nothing at run time
    const SettingsSchema schema(shipped, declarationFaults);

    auto admit = [&](const std::string& source, const std::string& key, json value) {
        // Kept for the warning, which should show the value as it was given even if Admit adjusts
        // it.
        const json given = value;
        const std::string why = schema.Admit(key, value);
        if (why.empty()) {
            merged[key] = std::move(value);
            return;
        }
        // Layers are merged from lowest to highest, so what is found here came from the layer
        // below. With nothing there, the caller's fallback applies.
        const auto kept = merged.find(key);
        Log::Warning(source + ": " + file + "." + key + " = " + Shown(given) + " " + why + "; using " +
                     (kept != merged.end() ? Shown(*kept) : std::string("the built-in default")));
    };
    auto unknown = [&](const std::string& source, const std::string& key) {
        Log::Warning(source + ": " + file + "." + key + ": " + file + ".json has no such setting; ignored");
    };

    for (const auto& [key, value] : shipped.items())
        if (!IsComment(key)) admit(path.string(), key, value);
    if (auto u = userSections_.find(file); u != userSections_.end()) {
        const std::string source = (fs::path(dataDir_) / "settings.json").string();
        for (const auto& [key, value] : u->second.items()) {
            if (IsComment(key)) continue;
            if (!schema.Declares(key)) {
                unknown(source, key);
                continue;
            }
            // A table in the user file adds to the shipped table rather than replacing it.
            json candidate = value;
            if (auto m = merged.find(key); m != merged.end() && m->is_object() && value.is_object()) {
                // Worked out on a copy, so a refused result leaves the shipped table intact.
                // Shipped {"a":1,"b":2} patched with {"b":3} gives {"a":1,"b":3}; a null in the
                // patch removes its key.
                candidate = *m;
                candidate.merge_patch(value);
            }
            admit(source, key, std::move(candidate));
        }
    }
    if (auto e = environment_.find(file); e != environment_.end())
        for (const EnvOverride& o : e->second) {
            if (!schema.Declares(o.key)) {
                unknown(o.variable, o.key);
                continue;
            }
            // Parsing without exceptions lets plain words through as text: 0.5 becomes a number,
            // while hello is not JSON and becomes a string. A setting that holds text keeps 42 as
            // "42". Unlike a user table, a table given here replaces the merged one.
            json parsed = json::parse(o.text, nullptr, false);
            if (parsed.is_discarded() || (schema.HoldsText(o.key) && !parsed.is_string())) parsed = o.text;
            admit(o.variable, o.key, std::move(parsed));
        }
    return files_.emplace(file, std::move(merged)).first->second;
}

// Reports both faults in the declarations and values the schema refuses. A file that cannot be
// parsed adds one fault and the rest are still checked.
std::vector<std::string> Settings::Validate(const std::string& settingsDir) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (!fs::is_directory(settingsDir, ec)) return {settingsDir + ": there is no settings folder"};
    for (const std::string& file : JsonFilesIn(settingsDir)) {
        const std::string name = file + ".json";
        json shipped;
        try {
            shipped = ParseObject(fs::path(settingsDir) / name);
        } catch (const std::exception& e) {
            faults.push_back(name + ": " + Reason(e));
            continue;
        }
        std::vector<std::string> own;
        const SettingsSchema schema(shipped, own);
        for (const std::string& fault : own) faults.push_back(name + ": " + fault);
        for (const auto& [key, value] : shipped.items()) {
            if (IsComment(key)) continue;
            // Admit works on a copy, leaving the original for the message.
            json copy = value;
            if (const std::string why = schema.Admit(key, copy); !why.empty())
                faults.push_back(name + ": " + key + " = " + Shown(value) + " " + why);
        }
    }
    return faults;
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
// Accepts any JSON number and drops the fraction, so 2.9 gives 2, whereas 3000000000 lies beyond a
// 32-bit int and gives the fallback.
int Settings::GetInt(const std::string& file, const std::string& key, int fallback) const {
    const json* v = Find(file, key);
    if (!v || !v->is_number()) return fallback;
    // Out of int's reach the conversion would be undefined; such a value is no answer for an int.
    const double d = v->get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return fallback;
    return v->get<int>();
}
float Settings::GetFloat(const std::string& file, const std::string& key, float fallback) const {
    const json* v = Find(file, key);
    return v && v->is_number() ? v->get<float>() : fallback;
}
std::string Settings::GetString(const std::string& file, const std::string& key, const std::string& fallback) const {
    const json* v = Find(file, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// Changes the cached object only: nothing is written to disk and the schema is not consulted.
// Going through Load first keeps the file's other merged settings in place.
void Settings::Set(const std::string& file, const std::string& key, const json& value) { Load(file)[key] = value; }

}  // namespace Engine
