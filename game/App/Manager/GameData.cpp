#include "game/App/Manager/GameData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

StageData& GameData::GetStageData(GameMode mode, int no) {
    for (StageData& s : Stages)
        if (s.Mode == mode && s.StageNo == no) return s;
    StageData& added = Stages.emplace_back();
    added.Mode = mode;
    added.StageNo = no;
    return added;
}

SkinData& GameData::GetAvatarData(int no) {
    for (SkinData& s : AvatarSkin.Skins)
        if (s.No == no) return s;
    SkinData& added = AvatarSkin.Skins.emplace_back();
    added.No = no;
    added.Status = SkinData::StatusType::Lock;
    added.Amount = 0;
    return added;
}

void to_json(nlohmann::ordered_json& j, const GameData& v) {
    j = {{"Guid", v.Guid},
         {"Stages", v.Stages},
         {"Round", v.Round},
         {"PlayingStageNo", v.PlayingStageNo},
         {"StageDisplayNo", v.StageDisplayNo},
         {"PlayingMode", Core::SaveJson::EnumValue(v.PlayingMode)},
         {"BonusStageNo", v.BonusStageNo},
         {"AvatarSkin", v.AvatarSkin},
         {"Ad", v.Ad()}};
}

void from_json(const nlohmann::ordered_json& j, GameData& v) {
    if (!Core::SaveJson::IsObject(j, "Game")) return;
    Read(j, "Guid", v.Guid);
    Read(j, "Stages", v.Stages);
    Read(j, "Round", v.Round);
    Read(j, "PlayingStageNo", v.PlayingStageNo);
    Read(j, "StageDisplayNo", v.StageDisplayNo);
    Read(j, "PlayingMode", v.PlayingMode);
    Read(j, "BonusStageNo", v.BonusStageNo);
    Read(j, "AvatarSkin", v.AvatarSkin);
    AdData ad;
    Read(j, "Ad", ad);
    v.SetAd(ad);
}

}  // namespace Tessera::App::Manager
