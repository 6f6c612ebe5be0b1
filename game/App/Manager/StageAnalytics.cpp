/*
 * Decides which stage events are sent to analytics, using two flags in the stage's record so that
 * a start and a completion are not repeated. The caller saves the record after a flag changes.
 */
#include "game/App/Manager/StageAnalytics.h"

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/Analytics.h"
#include "game/App/Manager/AnalyticsData.h"
#include "game/Utility/GAUtility.h"

namespace Tessera::App::Manager {

void StageAnalytics::ReportLevelComplete(AnalyticsData& record, int displayNo) {
    if (record.IsGAComplete) return;
    if (displayNo == 10) {
        // Without a runtime the attribution event is skipped, but the log line is still written.
        if (Engine::Runtime* rt = Engine::Runtime::Current()) rt->Service<Engine::Analytics>().AttributionEvent(Stage10CompleteEvent);
        Engine::Log::Debug(Stage10CompleteEvent);
    }
    // Stage 300 is still reported; 301 returns with its flag unset.
    if (displayNo > AnalyticsMaxStageNo) return;
    Utility::GAUtility::SendLevelComplete(displayNo, 0);
    record.IsGAComplete = true;
}

// The upper limit applies to normal stages only. A bonus stage shown with number 6 is reported
// under 5.
bool StageAnalytics::ReportLevelStart(AnalyticsData& record, int displayNo, GameMode mode, bool isRetry, int bonusAvatarNo) {
    if (isRetry || record.IsGAStart) return false;
    if (mode == GameMode::Normal) {
        if (displayNo > AnalyticsMaxStageNo) return false;
        Utility::GAUtility::SendLevelStart(displayNo);
    } else {
        // A bonus stage already carries the next normal stage's number; reports name the one it followed.
        Utility::GAUtility::SendBonusStart(displayNo - 1, bonusAvatarNo);
    }
    record.IsGAStart = true;
    return true;
}

void StageAnalytics::ReportRetry(int displayNo, GameMode mode) {
    if (mode != GameMode::Normal || displayNo > AnalyticsMaxStageNo) return;
    Utility::GAUtility::SendLevelFail(displayNo);
}

}  // namespace Tessera::App::Manager
