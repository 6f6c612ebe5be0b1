// The shape shared by every line of the analytics file and every "analytics" trace event.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Platform/IAnalyticsService.h"

namespace Engine::AnalyticsLine {

inline const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

// `value` null when the event carries none.
nlohmann::json Make(const std::string& kind, std::vector<std::string> names, nlohmann::json value = nullptr);

}  // namespace Engine::AnalyticsLine
