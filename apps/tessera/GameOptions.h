// The options every command that starts the game shares: its content folder, its data folder, the seed and
// the log switch, read and checked once so each command words their faults the same way.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace Engine {
class SceneLoader;
}

namespace App {

class CommandLine;

class GameOptions {
public:
    // --content and --data-dir are valued, --seed too; --log is a flag.
    static const std::set<std::string>& Valued();
    static const std::set<std::string>& Flags();

    // Checks --content and --seed, resolves the data folder (--data-dir, else the per-user default) and
    // creates it. A folder that cannot serve as the data folder is fatal whichever way it was named.
    explicit GameOptions(const CommandLine& cl);

    const std::string& ContentRoot() const { return contentRoot_; }  // empty: the built-in content
    const std::string& DataDir() const { return dataDir_; }
    std::uint64_t Seed() const { return seed_; }
    bool Log() const { return log_; }

    // The folder of --content, empty for the built-in content; a usage error unless it holds a build list.
    static std::string ContentFolder(const CommandLine& cl);
    // Where the per-user data folder came from ("from XDG_DATA_HOME"), for messages about it.
    static std::string DefaultSource();

    // A usage error naming the build list unless `name` is one of its scenes.
    static void RequireScene(const Engine::SceneLoader& scenes, const std::string& contentRoot, const std::string& name);

    // 0, or 1 after one line saying how many errors were logged since these options were read: a run that
    // logged an error carries on to the end but has not gone as it should.
    int ExitStatus() const;

private:
    std::string contentRoot_, dataDir_;
    std::uint64_t seed_ = 0;
    bool log_ = false;
    long errorsBefore_ = 0;
};

}  // namespace App
