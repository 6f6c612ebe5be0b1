#include "game/Data/DataAvatar.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataAvatar, Skins);
TESSERA_CONTENT_NAME(DataAvatar, "Data.DataAvatar");
TESSERA_ENUM(DataAvatar::LockType, "None", "Video", "Special");
TESSERA_REGISTER(DataAvatar::SkinData, No, Template, Lock, Amount);

const DataAvatar::SkinData* DataAvatar::Find(int no) const {
    for (const SkinData& s : Skins)
        if (s.No == no) return &s;
    return nullptr;
}

}  // namespace Tessera::Data
