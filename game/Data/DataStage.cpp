#include "game/Data/DataStage.h"

#include <algorithm>
#include <string>

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Data {

TESSERA_REGISTER(DataStage, Order, Bonus);
TESSERA_CONTENT_NAME(DataStage, "Data.DataStage");
TESSERA_REGISTER(DataStage::OrderData, StageNo, Template, IsCheck);
TESSERA_REGISTER(DataStage::BonusData, StageNo, Template, StartStageNo, EndStageNo, IsCheck);

namespace {

// Records of play are kept by stage number: two rows of one number would share one record, and the second
// row could never be told apart from the first. Stage 0 marks an empty row and may repeat.
template <class Row>
void CheckUnique(Engine::ReadContext& ctx, const std::vector<Row>& rows, const std::string& list) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[i].StageNo != 0 && rows[i].StageNo == rows[j].StageNo) {
                ctx.field = list + "[" + std::to_string(i) + "].StageNo";
                ctx.Fail("stage " + std::to_string(rows[i].StageNo) + " appears twice (also " + list + "[" +
                         std::to_string(j) + "])");
            }
}

}  // namespace

void DataStage::CheckValues(Engine::ReadContext& ctx) const {
    // The flow opens the first listed stage when the saved one is gone; without one it has nothing to open.
    if (std::none_of(Order.begin(), Order.end(), [](const OrderData& o) { return o.StageNo != 0; })) {
        ctx.field = "Order";
        ctx.Fail("lists no stage (a catalogue needs at least one stage number other than 0)");
    }
    CheckUnique(ctx, Order, "Order");
    CheckUnique(ctx, Bonus, "Bonus");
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
