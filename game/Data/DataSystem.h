// Tuning values of pacing and progression.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "game/Data/DataBase.h"

namespace Tessera::Data {

class DataSystem : public DataBase {
    TESSERA_TYPE(DataSystem);

    int StageNoLoopStart = 0;  // first 1-based position of Order repeated after the first pass
    int AdInterstitialStartStageNo = 8;
    int AdInterstitialInterval = 3;
    std::vector<int> ReviewStageNo;
    int SkinRewardStartStageNo = 1;
    int SkinRewardInterval = 1;
    float SkinRewardForceSec = 3;
    float SkinRewardNoThxDelaySec = 3;
    int SkinRewardFirstUnlockNo = 0;
    int BonusStartStageNo = 0;
    int BonusInterval = 0;

    void CheckValues(Engine::ReadContext& ctx) const override;
};

}  // namespace Tessera::Data
