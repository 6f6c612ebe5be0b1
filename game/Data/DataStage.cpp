#include "game/Data/DataStage.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataStage, Order, Bonus);
TESSERA_CONTENT_NAME(DataStage, "Data.DataStage");
TESSERA_REGISTER(DataStage::OrderData, StageNo, Template, IsCheck);
TESSERA_REGISTER(DataStage::BonusData, StageNo, Template, StartStageNo, EndStageNo, IsCheck);

}  // namespace Tessera::Data
