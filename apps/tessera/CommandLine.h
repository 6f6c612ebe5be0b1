// A small option parser: "--name value" and "--flag" options after a sub-command, with one-line errors.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// Every sub-command follows one convention: a UsageError (the command line cannot be acted on: an unknown
// option, a bad value, a scene, file or folder it names that does not exist) exits 2; any other failure
// (a file that cannot be read, parsed or written, logged errors) exits 1. Each is one line on stderr that
// names the option or file and the reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // `valued` options take a value, `flags` do not; anything else is a usage error.
    CommandLine(const std::vector<std::string>& args, std::set<std::string> valued, std::set<std::string> flags);

    bool Has(const std::string& name) const { return values_.count(name) || flagsSet_.count(name); }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    // A whole number within [min, max]; a usage error naming the option otherwise.
    long GetLong(const std::string& name, long fallback, long min, long max) const;

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flagsSet_;
};

}  // namespace App
