// The desktop attribution back-end: milestones become lines of the data folder's analytics file.
#pragma once

#include "engine/Platform/IAttributionService.h"

namespace Engine {

class AnalyticsFile;

class DesktopAttribution : public IAttributionService {
public:
    explicit DesktopAttribution(AnalyticsFile& file) : file_(file) {}
    // The key only selects the client; it never reaches the file.
    void Connect(const std::string& apiKey) override;
    void SendEvent(const std::string& name) override;

private:
    AnalyticsFile& file_;
};

}  // namespace Engine
