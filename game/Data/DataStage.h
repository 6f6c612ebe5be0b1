// The stage catalogue: normal stages in order of first play, and the bonus stages.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/Data/DataBase.h"
#include "game/Data/SortingObject.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::Data {

class DataStage : public DataBase {
    TESSERA_TYPE(DataStage);

    struct OrderData : SortingObject {
        TESSERA_TYPE(OrderData);
        int StageNo = 0;
        Engine::Ref<Engine::SceneObject> Template;
        bool IsCheck = false;
    };

    struct BonusData : SortingObject {
        TESSERA_TYPE(BonusData);
        int StageNo = 0;
        Engine::Ref<Engine::SceneObject> Template;
        int StartStageNo = 0;  // first display number at which this layout may be chosen
        int EndStageNo = 0;    // last such display number; 0 or less: no end
        bool IsCheck = false;
    };

    std::vector<OrderData> Order;
    std::vector<BonusData> Bonus;

    void CheckValues(Engine::ReadContext& ctx) const override;
};

}  // namespace Tessera::Data
