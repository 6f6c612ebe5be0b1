/*
 * Finds saved records by linear search and appends one when the search fails, so a lookup can grow
 * the save. Appending invalidates deque iterators, though not references: never call these while
 * iterating the same list.
 */
#include "game/App/Manager/GameData.h"

namespace Tessera::App::Manager {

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

}  // namespace Tessera::App::Manager
