// What one shipped settings file promises about its keys: each key's type is the type of its shipped value,
// and its range is the [min, max] pair under the file's "_ranges" table (for text, its length in bytes; for
// lists and tables, each entry's). Overrides are held to these promises, and `tessera check` holds the
// shipped file to them, so the game never runs with a value its readers were not written for.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class SettingsSchema {
public:
    // Faults in the declarations themselves (a range that names no key or does not fit its key, a key that
    // needs a range and has none, a value of no usable type) are appended to `faults` as "key: reason".
    SettingsSchema(const nlohmann::json& shipped, std::vector<std::string>& faults);

    bool Declares(const std::string& key) const;
    // Whether the key holds text, so that a raw environment value is taken as it is written.
    bool HoldsText(const std::string& key) const;
    // Why `value` cannot be used for `key` ("is outside 1..32"), or "" when it can; a whole number written
    // as 5.0 for a whole-number key is stored as 5.
    std::string Admit(const std::string& key, nlohmann::json& value) const;

private:
    enum class Kind { Any, Bool, Integer, Number, Text, List, Table };
    struct Rule {
        Kind kind = Kind::Any;
        Kind entry = Kind::Any;   // of a list's or table's entries
        std::size_t length = 0;   // of a list: the shipped number of entries
        bool ranged = false;
        double min = 0, max = 0;
        std::string rangeText;    // the bounds as the file writes them
    };
    enum class Verdict { Fits, WrongKind, OutOfRange };

    static Kind Bounded(const Rule& rule);
    static Rule RuleOf(const nlohmann::json& value, const std::string& key, std::vector<std::string>& faults);
    static Kind KindOf(const nlohmann::json& value);
    static std::string Describe(const Rule& rule);
    void ReadRanges(const nlohmann::json& ranges, std::vector<std::string>& faults);
    Verdict AdmitScalar(const Rule& rule, Kind kind, nlohmann::json& value) const;

    std::map<std::string, Rule> rules_;
};

}  // namespace Engine
