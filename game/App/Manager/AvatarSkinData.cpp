/*
 * Turns the saved skin state into an ordered JSON object and back, the nested skin records
 * included. Both directions name the keys separately, so a new member must be added to each.
 */
#include "game/App/Manager/AvatarSkinData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const AvatarSkinData& v) {
    j = {{"EquipNo", v.EquipNo},
         {"Skins", v.Skins},
         {"RewardCount", v.RewardCount},
         {"IsFirstInvitation", v.IsFirstInvitation},
         {"GARandomRewardCount", v.GARandomRewardCount},
         {"BonusAvatarNo", v.BonusAvatarNo},
         {"BonusAvatarAnimationIndex", v.BonusAvatarAnimationIndex}};
}

void from_json(const nlohmann::ordered_json& j, AvatarSkinData& v) {
    // Leaving before the first Read keeps what v already holds, such as BonusAvatarNo at -1 in a
    // fresh record.
    if (!Core::SaveJson::IsObject(j, "AvatarSkin")) return;
    Read(j, "EquipNo", v.EquipNo);
    Read(j, "Skins", v.Skins);
    Read(j, "RewardCount", v.RewardCount);
    Read(j, "IsFirstInvitation", v.IsFirstInvitation);
    Read(j, "GARandomRewardCount", v.GARandomRewardCount);
    Read(j, "BonusAvatarNo", v.BonusAvatarNo);
    Read(j, "BonusAvatarAnimationIndex", v.BonusAvatarAnimationIndex);
}

}  // namespace Tessera::App::Manager
