/*
 * Derives one rule per key from the shipped JSON, then checks candidate values against those
 * rules. Construction order matters: RuleOf types every key first, ReadRanges then attaches bounds
 * to rules that already exist, and a last pass reports keys still without them. Faults are
 * collected instead of thrown, so one pass gathers them all, and a faulty key keeps a rule, only a
 * looser one. Later, Admit looks up the rule and passes a scalar, or the entries of a list or
 * table, to AdmitScalar, which may rewrite the value in place.
 */
#include "engine/Core/SettingsSchema.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Engine {

using nlohmann::json;

namespace {
// Underscore keys, "_ranges" among them, get no rule, so Admit answers "is no setting" for them.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }
}  // namespace

// What a range bounds: the value itself, or each entry of a list or table.
SettingsSchema::Kind SettingsSchema::Bounded(const Rule& rule) {
    // A list of numbers gives Number, so its range applies entry by entry; an empty or nested one
    // gives Any, which ReadRanges refuses to bound.
    return rule.kind == Kind::List || rule.kind == Kind::Table ? rule.entry : rule.kind;
}

SettingsSchema::SettingsSchema(const json& shipped, std::vector<std::string>& faults) {
    for (const auto& [key, value] : shipped.items())
        if (!IsComment(key)) rules_.emplace(key, RuleOf(value, key, faults));
    const auto ranges = shipped.find("_ranges");
    const bool hasRanges = ranges != shipped.end();
    if (hasRanges) ReadRanges(*ranges, faults);
    for (const auto& [key, rule] : rules_) {
        const Kind bounded = Bounded(rule);
        const bool needsRange = bounded == Kind::Integer || bounded == Kind::Number || bounded == Kind::Text;
        // A range that is written but unusable has had its own fault.
        const bool written = hasRanges && ranges->is_object() && ranges->contains(key);
        // A malformed pair leaves `ranged` false but counts as written, so it is not reported
        // twice. If "_ranges" itself is no table, nothing counts as written and each key that
        // needs a range is reported as well.
        if (needsRange && !rule.ranged && !written) faults.push_back(key + ": has no range in _ranges");
    }
}

bool SettingsSchema::Declares(const std::string& key) const { return rules_.count(key) != 0; }

// False for a list of texts, whose kind is List: its override still has to be read as JSON.
bool SettingsSchema::HoldsText(const std::string& key) const {
    auto it = rules_.find(key);
    return it != rules_.end() && it->second.kind == Kind::Text;
}

SettingsSchema::Kind SettingsSchema::KindOf(const json& value) {
    if (value.is_boolean()) return Kind::Bool;
    // Must come before is_number(), which is also true for integers. A shipped 5 makes a
    // whole-number key, a shipped 5.0 one that takes fractions.
    if (value.is_number_integer()) return Kind::Integer;
    if (value.is_number()) return Kind::Number;
    if (value.is_string()) return Kind::Text;
    if (value.is_array()) return Kind::List;
    if (value.is_object()) return Kind::Table;
    return Kind::Any;
}

SettingsSchema::Rule SettingsSchema::RuleOf(const json& value, const std::string& key, std::vector<std::string>& faults) {
    Rule rule;
    rule.kind = KindOf(value);
    // The rule stays at Kind::Any, which admits every value.
    if (value.is_null()) faults.push_back(key + ": null gives the key no type");
    if (rule.kind != Kind::List && rule.kind != Kind::Table) return rule;
    // Entries of nested lists or tables are left to their reader; scalar entries must agree on one type.
    bool nested = false, mixed = false;
    // Any here means that no scalar entry has been seen yet.
    Kind entry = Kind::Any;
    for (const json& e : value) {
        const Kind k = KindOf(e);
        if (k == Kind::List || k == Kind::Table || k == Kind::Any) {
            nested = true;
        } else if (entry == Kind::Any) {
            entry = k;
        } else if (entry != k) {
            // Whole and fractional numbers widen instead of clashing: [1, 2.5] becomes a list of
            // Number, while [1, "a"] is mixed.
            const bool numbers = (entry == Kind::Integer || entry == Kind::Number) && (k == Kind::Integer || k == Kind::Number);
            if (numbers)
                entry = Kind::Number;
            else
                mixed = true;
        }
    }
    // Scalars beside nested entries are a mix too. Null counts as nested, so [1, null] is a fault
    // but [null] is not. Falling back to Any leaves the entries unchecked.
    if (mixed || (nested && entry != Kind::Any)) {
        faults.push_back(key + ": mixes entries of different types");
        entry = Kind::Any;
    }
    rule.entry = entry;
    // Tables get no length, so an override may hold more or fewer keys. An empty shipped list
    // records 0, which Admit reads as any length.
    if (rule.kind == Kind::List) rule.length = value.size();
    return rule;
}

// Each check that fails adds one fault and leaves the rule unranged, so `ranged` implies usable
// bounds with min <= max.
void SettingsSchema::ReadRanges(const json& ranges, std::vector<std::string>& faults) {
    if (!ranges.is_object()) {
        faults.push_back("_ranges: is not a table of [min, max] pairs");
        return;
    }
    for (const auto& [key, range] : ranges.items()) {
        if (IsComment(key)) continue;
        const std::string where = "_ranges." + key + ": ";
        auto it = rules_.find(key);
        if (it == rules_.end()) {
            faults.push_back(where + "no such setting");
            continue;
        }
        Rule& rule = it->second;
        const Kind bounded = Bounded(rule);
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number()) {
            faults.push_back(where + range.dump() + " is not a [min, max] pair");
            continue;
        }
        if (bounded != Kind::Integer && bounded != Kind::Number && bounded != Kind::Text) {
            faults.push_back(where + "the key holds no numbers or text to bound");
            continue;
        }
        // [0.5, 3] is refused for whole numbers and text lengths but is fine for a Number key.
        if (bounded != Kind::Number && (!range[0].is_number_integer() || !range[1].is_number_integer())) {
            faults.push_back(where + "the bounds of " + Describe(rule) + " are whole numbers");
            continue;
        }
        const double min = range[0].get<double>(), max = range[1].get<double>();
        // Equal bounds are allowed and pin the value; a text length cannot be negative.
        if (min > max || (bounded == Kind::Text && min < 0)) {
            faults.push_back(where + range.dump() + " is an empty range");
            continue;
        }
        rule.ranged = true;
        rule.min = min;
        rule.max = max;
        // Dumping the JSON keeps the bounds short in messages: [0.5, 2] reads "0.5..2", where
        // std::to_string on the doubles would pad them to six decimals.
        rule.rangeText = range[0].dump() + ".." + range[1].dump();
    }
}

// The phrases are worded to follow "is not " and "the bounds of "; a shipped [1, 2, 3] gives "a
// list of 3 whole numbers".
std::string SettingsSchema::Describe(const Rule& rule) {
    auto entries = [](Kind k) -> std::string {
        switch (k) {
            case Kind::Bool: return "true or false values";
            case Kind::Integer: return "whole numbers";
            case Kind::Number: return "numbers";
            case Kind::Text: return "texts";
            default: return "entries";
        }
    };
    switch (rule.kind) {
        case Kind::Bool: return "true or false";
        case Kind::Integer: return "a whole number";
        case Kind::Number: return "a number";
        case Kind::Text: return "text";
        case Kind::List:
            return "a list of " + (rule.length ? std::to_string(rule.length) + " " : std::string()) + entries(rule.entry);
        case Kind::Table: return "a table of " + entries(rule.entry);
        case Kind::Any: break;
    }
    return "a value";
}

// `kind` is passed apart from the rule because Admit checks either the value itself or one entry,
// while the bounds come from the same rule in both cases.
SettingsSchema::Verdict SettingsSchema::AdmitScalar(const Rule& rule, Kind kind, json& value) const {
    double measure = 0;
    switch (kind) {
        case Kind::Any: return Verdict::Fits;
        case Kind::Bool: return value.is_boolean() ? Verdict::Fits : Verdict::WrongKind;
        case Kind::Text:
            if (!value.is_string()) return Verdict::WrongKind;
            // Text is measured in bytes, so an accented letter in UTF-8 counts as two or more.
            measure = static_cast<double>(value.get_ref<const std::string&>().size());
            break;
        case Kind::Integer:
            if (!value.is_number()) return Verdict::WrongKind;
            measure = value.get<double>();
            // Whole numbers written with a fraction part (5.0, 1e8) are still whole numbers.
            if (value.is_number_float() && (measure != std::floor(measure) || std::fabs(measure) >= 9e18))
                return Verdict::WrongKind;
            break;
        case Kind::Number:
            if (!value.is_number()) return Verdict::WrongKind;
            measure = value.get<double>();
            break;
        default: return Verdict::WrongKind;
    }
    // Both bounds are inclusive: 1..32 admits 1 and 32.
    if (rule.ranged && (measure < rule.min || measure > rule.max)) return Verdict::OutOfRange;
    // The cast cannot overflow, since floats of 9e18 and above were refused and int64 reaches
    // about 9.22e18. Converting after the range check leaves a refused scalar as it was given.
    if (kind == Kind::Integer && value.is_number_float()) value = static_cast<std::int64_t>(measure);
    return Verdict::Fits;
}

// A refused list or table may already be partly converted: with 1..32, [5.0, 99] comes back as [5,
// 99]. Use `value` only when the result is empty.
std::string SettingsSchema::Admit(const std::string& key, json& value) const {
    auto it = rules_.find(key);
    if (it == rules_.end()) return "is no setting";
    const Rule& rule = it->second;
    const bool container = rule.kind == Kind::List || rule.kind == Kind::Table;
    if (!container) {
        switch (AdmitScalar(rule, rule.kind, value)) {
            case Verdict::Fits: return "";
            case Verdict::WrongKind: return "is not " + Describe(rule);
            case Verdict::OutOfRange:
                if (rule.kind != Kind::Text) return "is outside " + rule.rangeText;
                // Equal bounds print as one number, "is not 8 characters long", others as "is not
                // 2..8 characters long".
                return "is not " + (rule.min == rule.max ? std::to_string(static_cast<long long>(rule.min)) : rule.rangeText) +
                       " characters long";
        }
    }
    const bool shapeFits = rule.kind == Kind::List ? value.is_array() && (rule.length == 0 || value.size() == rule.length)
                                                   : value.is_object();
    if (!shapeFits) return "is not " + Describe(rule);
    bool outside = false;
    for (json& entry : value) {
        const Verdict v = AdmitScalar(rule, rule.entry, entry);
        if (v == Verdict::WrongKind) return "is not " + Describe(rule);
        // Only remembered, so that a wrong type further on takes precedence: with 1..3, [9, "a"]
        // is reported for its type, not its range.
        outside = outside || v == Verdict::OutOfRange;
    }
    return outside ? "has an entry outside " + rule.rangeText : "";
}

}  // namespace Engine
