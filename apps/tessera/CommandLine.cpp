/*
 * Sorts the words after a sub-command into a map of option values and a set of switches, which the
 * getters then read. Parsing throws UsageError at the first word it cannot place, so a constructed
 * object holds only names its caller listed.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace App {

CommandLine::CommandLine(const std::vector<std::string>& args, std::set<std::string> valued, std::set<std::string> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + a + "'");
        const std::string name = a.substr(2);
        if (flags.count(name)) {
            flagsSet_.insert(name);
        } else if (valued.count(name)) {
            // A next word starting with "--" counts as a missing value, so "--frames --headless"
            // fails here, while "-5" is taken as a value.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError("option " + a + " needs a value");
            // An empty value would quietly mean "the default" further down (an empty --data-dir is the player's own).
            if (args[i + 1].empty()) throw UsageError("option " + a + " needs a value, got ''");
            values_[name] = args[++i];
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

long CommandLine::GetLong(const std::string& name, long fallback, long min, long max) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves `end` at the "x" and is
    // refused.
    if (text.empty() || *end != '\0' || errno == ERANGE || v < min || v > max)
        throw UsageError("--" + name + " expects a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", got '" + text + "'");
    return v;
}

}  // namespace App
