/*
 * Turns stage and skin happenings into analytics events. The senders go through Progression or
 * Design, which look up the service of the current runtime on each call and drop the event when
 * there is no runtime.
 */
#include "game/Utility/GAUtility.h"

#include <cstdio>

#include "engine/Core/Runtime.h"
#include "engine/Platform/Analytics.h"

namespace Tessera::Utility {

namespace {
Engine::Analytics* Service() {
    Engine::Runtime* rt = Engine::Runtime::Current();
    return rt ? &rt->Service<Engine::Analytics>() : nullptr;
}

// Starts and fails leave the score empty; a completed stage passes its stars as the score.
void Progression(Engine::ProgressionStatus status, int stageNo, std::optional<int> score = std::nullopt) {
    if (auto* s = Service())
        s->ProgressionEvent(status, GAUtility::CodeCategory1, GAUtility::StageName(stageNo), GAUtility::CodeCategory3, score);
}

void Design(const std::string& eventId, int value) {
    if (auto* s = Service()) s->DesignEvent(eventId, static_cast<float>(value));
}
}  // namespace

std::string GAUtility::StageName(int stageNo) {
    char buf[32];
    // Pads to four digits, so 7 gives "Stage_0007"; a longer number is kept whole, as in
    // "Stage_12345".
    std::snprintf(buf, sizeof buf, "Stage_%04d", stageNo);
    return buf;
}

void GAUtility::Initialize() {
    if (auto* s = Service()) s->Initialize();
}

void GAUtility::SendLevelStart(int stageNo) { Progression(Engine::ProgressionStatus::Start, stageNo); }
void GAUtility::SendLevelComplete(int stageNo, int star) { Progression(Engine::ProgressionStatus::Complete, stageNo, star); }
void GAUtility::SendLevelFail(int stageNo) { Progression(Engine::ProgressionStatus::Fail, stageNo); }

void GAUtility::SendRewardNormal(int stageNo) { Design("Skin:Get:Stage", stageNo); }
void GAUtility::SendRewardRandom(int count) { Design("Skin:Get:Random", count); }
// The avatar becomes part of the event id and the stage its value: stage 12 with avatar 3 sends
// "SpSkin:Start:3" with 12.
void GAUtility::SendBonusStart(int stageNo, int avatarNo) { Design("SpSkin:Start:" + std::to_string(avatarNo), stageNo); }
// The lower-case middle part is the name the reports already carry.
void GAUtility::SendBonusBreak(int stageNo, int avatarNo) { Design("SpSkin:break:" + std::to_string(avatarNo), stageNo); }
void GAUtility::SendBonusGet(int stageNo, int avatarNo) { Design("SpSkin:Get:" + std::to_string(avatarNo), stageNo); }

}  // namespace Tessera::Utility
