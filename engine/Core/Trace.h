// Structured event sink: one JSON object per event, kept in memory and optionally written as JSON lines.
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Trace {
public:
    // `append` keeps what the file holds (a second run of the same program writing on).
    explicit Trace(const std::string& file, bool append = false);
    // Records `event` with its fields, stamped with the frame and game time of the current runtime.
    void Write(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    const std::vector<nlohmann::json>& Events() const { return events_; }
    // The events with this name, in order.
    std::vector<nlohmann::json> Find(std::string_view event) const;
    void Clear() { events_.clear(); }

    // Shorthand on the current runtime's trace; does nothing without a runtime.
    static void Event(std::string_view event, nlohmann::json fields = nlohmann::json::object());

private:
    std::vector<nlohmann::json> events_;
    std::string file_;
    std::ofstream out_;
};

}  // namespace Engine
