/*
 * Registers the tuning values and checks each against its bounds. The lower bound carries the
 * meaning: 0 is accepted where a value may be zero, and 1 where it may not. The upper bounds come
 * from DataBase.
 */
#include "game/Data/DataSystem.h"

#include <string>

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataSystem, StageNoLoopStart, AdInterstitialStartStageNo, AdInterstitialInterval, ReviewStageNo,
                 SkinRewardStartStageNo, SkinRewardInterval, SkinRewardForceSec, SkinRewardNoThxDelaySec,
                 SkinRewardFirstUnlockNo, BonusStartStageNo, BonusInterval);
TESSERA_CONTENT_NAME(DataSystem, "Data.DataSystem");

void DataSystem::CheckValues(Engine::ReadContext& ctx) const {
    CheckRange(ctx, "StageNoLoopStart", StageNoLoopStart, 0, kMaxStageNo);
    CheckRange(ctx, "AdInterstitialStartStageNo", AdInterstitialStartStageNo, 0, kMaxStageNo);
    // Counts of stages between two events: pacing divides by them, so they start at 1.
    CheckRange(ctx, "AdInterstitialInterval", AdInterstitialInterval, 1, kMaxInterval);
    // Entries are checked one by one under their own index, so the third is named
    // "ReviewStageNo[2]". An empty list passes.
    for (std::size_t i = 0; i < ReviewStageNo.size(); ++i)
        CheckRange(ctx, "ReviewStageNo[" + std::to_string(i) + "]", ReviewStageNo[i], 1, kMaxStageNo);
    CheckRange(ctx, "SkinRewardStartStageNo", SkinRewardStartStageNo, 0, kMaxStageNo);
    // Unlike the interstitial interval, this one may be 0, so code that uses it must not divide by
    // it unchecked.
    CheckRange(ctx, "SkinRewardInterval", SkinRewardInterval, 0, kMaxInterval);
    CheckRange(ctx, "SkinRewardForceSec", SkinRewardForceSec, 0, kMaxSeconds);
    // Both delays may be 0 and are bounded by kMaxSeconds, which is 3600, or one hour.
    CheckRange(ctx, "SkinRewardNoThxDelaySec", SkinRewardNoThxDelaySec, 0, kMaxSeconds);
    CheckRange(ctx, "SkinRewardFirstUnlockNo", SkinRewardFirstUnlockNo, 0, kMaxStageNo);
    CheckRange(ctx, "BonusStartStageNo", BonusStartStageNo, 0, kMaxStageNo);
    // 0 schedules no bonus stage at all.
    CheckRange(ctx, "BonusInterval", BonusInterval, 0, kMaxInterval);
}

}  // namespace Tessera::Data
