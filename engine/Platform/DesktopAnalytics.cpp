/*
 * Turns each analytics call into one named line and appends it to a file held by reference, which
 * must outlive this object.
 */
#include "engine/Platform/DesktopAnalytics.h"

#include "engine/Platform/AnalyticsFile.h"
#include "engine/Platform/AnalyticsLine.h"

namespace Engine {

void DesktopAnalytics::Initialize() { file_.Append(AnalyticsLine::Make("initialize", {})); }

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                        const std::string& progression2, const std::string& progression3,
                                        std::optional<int> score) {
    // The status name completes the event name. A missing score goes in as JSON null, which keeps
    // it distinct from a score of 0.
    file_.Append(AnalyticsLine::Make(std::string("progression_") + AnalyticsLine::StatusName(status),
                                     {progression1, progression2, progression3},
                                     score ? nlohmann::json(*score) : nlohmann::json(nullptr)));
}

void DesktopAnalytics::DesignEvent(const std::string& eventId, float value) {
    file_.Append(AnalyticsLine::Make("design", {eventId}, value));
}

}  // namespace Engine
