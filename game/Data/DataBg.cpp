#include "game/Data/DataBg.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataBg, BgList, Interval);
TESSERA_CONTENT_NAME(DataBg, "Data.DataBg");
TESSERA_FILE_FIELD(DataBg::BgData, "Default", Picture);
TESSERA_REGISTER(DataBg::BgData, Default, IsNoLoop);

void DataBg::CheckValues(Engine::ReadContext& ctx) const {
    // The background rule multiplies the list length by the interval.
    CheckRange(ctx, "Interval", Interval, 0, kMaxInterval);
}

}  // namespace Tessera::Data
