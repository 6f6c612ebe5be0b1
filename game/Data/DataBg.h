// The stage backgrounds, changing every Interval display numbers.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "game/Data/DataBase.h"

namespace Tessera::Data {

class DataBg : public DataBase {
    TESSERA_TYPE(DataBg);

    struct BgData {
        TESSERA_TYPE(BgData);
        std::string Default;    // texture path under content/ (textures are not assets yet)
        bool IsNoLoop = false;  // used only during the first pass through the list
    };

    std::vector<BgData> BgList;
    int Interval = 0;

    void CheckValues(Engine::ReadContext& ctx) const override;
};

}  // namespace Tessera::Data
