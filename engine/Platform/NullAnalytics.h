// Analytics and attribution that deliver nothing, for tests that only read the trace.
#pragma once

#include "engine/Platform/IAnalyticsService.h"
#include "engine/Platform/IAttributionService.h"

namespace Engine {

class NullAnalytics : public IAnalyticsService, public IAttributionService {
public:
    void Initialize() override {}
    void ProgressionEvent(ProgressionStatus, const std::string&, const std::string&, const std::string&,
                          std::optional<int>) override {}
    void DesignEvent(const std::string&, float) override {}
    void Connect(const std::string&) override {}
    void SendEvent(const std::string&) override {}
};

}  // namespace Engine
