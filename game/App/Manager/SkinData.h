// The saved record of one unlocked skin.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Tessera::App::Manager {

struct SkinData {
    enum class StatusType { Lock = 0, Unlock = 1 };

    int No = 1;
    StatusType Status = StatusType::Lock;
    int Amount = 0;
};

void to_json(nlohmann::ordered_json& j, const SkinData& v);
void from_json(const nlohmann::ordered_json& j, SkinData& v);

}  // namespace Tessera::App::Manager
