// Saved skins: the one worn, the ones unlocked, and the counters of skin offers and bonus avatars.
#pragma once

#include <deque>

#include "game/App/Manager/SkinData.h"

namespace Tessera::App::Manager {

struct AvatarSkinData {
    int EquipNo = 0;
    // A deque: callers keep a record while others are appended, so records must never move.
    std::deque<SkinData> Skins;
    int RewardCount = 0;
    bool IsFirstInvitation = false;
    int GARandomRewardCount = 0;
    int BonusAvatarNo = -1;
    int BonusAvatarAnimationIndex = 0;

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("EquipNo", self.EquipNo);
        member("Skins", self.Skins);
        member("RewardCount", self.RewardCount);
        member("IsFirstInvitation", self.IsFirstInvitation);
        member("GARandomRewardCount", self.GARandomRewardCount);
        member("BonusAvatarNo", self.BonusAvatarNo);
        member("BonusAvatarAnimationIndex", self.BonusAvatarAnimationIndex);
    }
};

}  // namespace Tessera::App::Manager
