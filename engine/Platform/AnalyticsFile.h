// Appends one JSON line per event to a file in the data folder; lines that cannot be written wait in memory.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AnalyticsFile {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    explicit AnalyticsFile(std::string dataDir);
    // One last attempt for lines still waiting.
    ~AnalyticsFile();

    // Writes the waiting lines, then this one. A failed write logs one error until a write succeeds again,
    // and keeps every unwritten line in order for the next attempt.
    void Append(const nlohmann::json& line);
    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Pending() const { return pending_; }

private:
    bool Flush();
    std::string path_;
    std::vector<std::string> pending_;
    bool failing_ = false;
};

}  // namespace Engine
