#include "game/Data/DataBg.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataBg, BgList, Interval);
TESSERA_CONTENT_NAME(DataBg, "Data.DataBg");
TESSERA_REGISTER(DataBg::BgData, Default, IsNoLoop);

}  // namespace Tessera::Data
