// Saved skins: the one worn, the ones unlocked, and the counters of skin offers and bonus avatars.
#pragma once

#include <deque>

#include <nlohmann/json_fwd.hpp>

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
};

void to_json(nlohmann::ordered_json& j, const AvatarSkinData& v);
void from_json(const nlohmann::ordered_json& j, AvatarSkinData& v);

}  // namespace Tessera::App::Manager
