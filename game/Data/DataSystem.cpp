#include "game/Data/DataSystem.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataSystem, StageNoLoopStart, AdInterstitialStartStageNo, AdInterstitialInterval, ReviewStageNo,
                 SkinRewardStartStageNo, SkinRewardInterval, SkinRewardForceSec, SkinRewardNoThxDelaySec,
                 SkinRewardFirstUnlockNo, BonusStartStageNo, BonusInterval);
TESSERA_CONTENT_NAME(DataSystem, "Data.DataSystem");

}  // namespace Tessera::Data
