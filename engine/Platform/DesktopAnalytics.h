// The desktop analytics back-end: every call becomes a line of the data folder's analytics file.
#pragma once

#include "engine/Platform/IAnalyticsService.h"

namespace Engine {

class AnalyticsFile;

class DesktopAnalytics : public IAnalyticsService {
public:
    explicit DesktopAnalytics(AnalyticsFile& file) : file_(file) {}
    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1, const std::string& progression2,
                          const std::string& progression3, std::optional<int> score) override;
    void DesignEvent(const std::string& eventId, float value) override;

private:
    AnalyticsFile& file_;
};

}  // namespace Engine
