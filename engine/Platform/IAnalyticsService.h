// What the game asks of an analytics service: progression reports and free-form design events.
#pragma once

#include <optional>
#include <string>

namespace Engine {

enum class ProgressionStatus { Start, Complete, Fail };

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    // Three progression levels from the broadest; a score only on completion.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression1, const std::string& progression2,
                                  const std::string& progression3, std::optional<int> score) = 0;
    // `eventId` holds colon-separated parts ("Skin:Get:Stage").
    virtual void DesignEvent(const std::string& eventId, float value) = 0;
};

}  // namespace Engine
