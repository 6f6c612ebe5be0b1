#include "game/Data/DataStage.h"

#include <string>

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataStage, Order, Bonus);
TESSERA_CONTENT_NAME(DataStage, "Data.DataStage");
TESSERA_REGISTER(DataStage::OrderData, StageNo, Template, IsCheck);
TESSERA_REGISTER(DataStage::BonusData, StageNo, Template, StartStageNo, EndStageNo, IsCheck);

void DataStage::CheckValues(Engine::ReadContext& ctx) const {
    for (std::size_t i = 0; i < Order.size(); ++i) {
        const std::string row = "Order[" + std::to_string(i) + "].";
        CheckRange(ctx, row + "StageNo", Order[i].StageNo, 0, kMaxStageNo);
        if (!Order[i].Template) {
            ctx.field = row + "Template";
            ctx.Fail("a stage needs a layout template");
        }
    }
    for (std::size_t i = 0; i < Bonus.size(); ++i) {
        const std::string row = "Bonus[" + std::to_string(i) + "].";
        CheckRange(ctx, row + "StageNo", Bonus[i].StageNo, 0, kMaxStageNo);
        CheckRange(ctx, row + "StartStageNo", Bonus[i].StartStageNo, 0, kMaxStageNo);
        CheckRange(ctx, row + "EndStageNo", Bonus[i].EndStageNo, -kMaxStageNo, kMaxStageNo);
        if (!Bonus[i].Template) {
            ctx.field = row + "Template";
            ctx.Fail("a bonus stage needs a layout template");
        }
    }
}

}  // namespace Tessera::Data
