// The avatar skins: how each is unlocked and its rank among bonus avatars.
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

class DataAvatar : public DataBase {
    TESSERA_TYPE(DataAvatar);

    enum class LockType { None = 0, Video = 1, Special = 2 };

    struct SkinData : SortingObject {
        TESSERA_TYPE(SkinData);
        int No = 0;
        Engine::Ref<Engine::SceneObject> Template;
        LockType Lock = LockType::None;
        int Amount = 0;  // bonus avatars are offered in ascending Amount
    };

    std::vector<SkinData> Skins;

    void CheckValues(Engine::ReadContext& ctx) const override;

    // The row of skin `no`, or null.
    const SkinData* Find(int no) const;
};

}  // namespace Tessera::Data
