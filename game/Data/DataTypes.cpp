/*
 * Adds the four data asset types, one enumeration and one picture field to the registry passed in.
 */
#include "game/Data/DataTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/Data/DataAvatar.h"
#include "game/Data/DataBg.h"
#include "game/Data/DataStage.h"
#include "game/Data/DataSystem.h"

namespace Tessera::Data {

void Register(Engine::TypeRegistry& registry) {
    registry.Add<DataStage>("Data.DataStage");
    registry.Add<DataSystem>("Data.DataSystem");
    // The names follow the enumerators' values, 0 to 2, so a new one belongs at the same position
    // in both.
    registry.AddEnum<DataAvatar::LockType>({"None", "Video", "Special"});
    registry.Add<DataAvatar>("Data.DataAvatar");
    registry.Add<DataBg>("Data.DataBg");
    registry.MarkFile<DataBg::BgData>("Default", Engine::FileKind::Picture);
}

}  // namespace Tessera::Data
