// The stage driver's progression reports: which stage events go to analytics and attribution, guarded by the
// stage record's once-only flags and the highest displayed number that is reported.
#pragma once

#include "game/App/Manager/GameMode.h"

namespace Tessera::App::Manager {

struct AnalyticsData;

class StageAnalytics {
public:
    static constexpr int AnalyticsMaxStageNo = 300;
    static constexpr const char* Stage10CompleteEvent = "stage10_complete";

    // At the first completion of a normal stage in its round. Sets `IsGAComplete`; the caller's deferred
    // save keeps it.
    static void ReportLevelComplete(AnalyticsData& record, int displayNo);
    // When the stage starts playing. True when `IsGAStart` was set, for the caller to save at once.
    static bool ReportLevelStart(AnalyticsData& record, int displayNo, GameMode mode, bool isRetry, int bonusAvatarNo);
    // On every retry request, once per request.
    static void ReportRetry(int displayNo, GameMode mode);
};

}  // namespace Tessera::App::Manager
