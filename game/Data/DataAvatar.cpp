/*
 * Registers the skin table, looks up its rows by number and checks their values.
 */
#include "game/Data/DataAvatar.h"

#include <string>

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataAvatar, Skins);
TESSERA_CONTENT_NAME(DataAvatar, "Data.DataAvatar");
TESSERA_ENUM(DataAvatar::LockType, "None", "Video", "Special");
TESSERA_REGISTER(DataAvatar::SkinData, No, Template, Lock, Amount);

// The first matching row wins. The pointer leads into Skins, so it is valid only until that vector
// changes.
const DataAvatar::SkinData* DataAvatar::Find(int no) const {
    for (const SkinData& s : Skins)
        if (s.No == no) return &s;
    return nullptr;
}

void DataAvatar::CheckValues(Engine::ReadContext& ctx) const {
    for (std::size_t i = 0; i < Skins.size(); ++i) {
        // Builds the field path passed to the check, such as "Skins[2].Amount" for the third row.
        const std::string row = "Skins[" + std::to_string(i) + "].";
        CheckRange(ctx, row + "No", Skins[i].No, 0, kMaxStageNo);
        CheckRange(ctx, row + "Amount", Skins[i].Amount, 0, kMaxStageNo);
    }
}

}  // namespace Tessera::Data
