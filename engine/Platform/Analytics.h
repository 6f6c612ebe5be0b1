// The runtime's analytics and attribution front: records every call in the trace as an "analytics" event
// and hands it to the installed back-ends (the desktop ones, writing the data folder's analytics file, unless
// replaced).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Core/RuntimeService.h"
#include "engine/Platform/IAnalyticsService.h"

namespace Engine {

class AnalyticsFile;
class IAttributionService;
class Runtime;

class Analytics : public RuntimeService {
public:
    explicit Analytics(Runtime& runtime);
    ~Analytics() override;
    ServiceOrder Order() const override { return ServiceOrder::Idle; }
    void OnPhase(FramePhase, float) override {}

    // Null pointers keep the back-end in place.
    void SetBackends(std::shared_ptr<IAnalyticsService> analytics, std::shared_ptr<IAttributionService> attribution);
    // The desktop back-ends' file; none once they are replaced.
    const AnalyticsFile* File() const { return file_.get(); }

    void Initialize();
    void ProgressionEvent(ProgressionStatus status, const std::string& progression1, const std::string& progression2,
                          const std::string& progression3, std::optional<int> score = std::nullopt);
    void DesignEvent(const std::string& eventId, float value);
    void ConnectAttribution(const std::string& apiKey);
    void AttributionEvent(const std::string& name);

private:
    Runtime& runtime_;
    std::unique_ptr<AnalyticsFile> file_;
    std::shared_ptr<IAnalyticsService> analytics_;
    std::shared_ptr<IAttributionService> attribution_;
};

}  // namespace Engine
