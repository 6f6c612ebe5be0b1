// Saved advertisement pacing.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Tessera::App::Manager {

struct AdData {
    int PopupCount = 0;
    int InterstitialCount = 0;  // stages left until the next interstitial
};

void to_json(nlohmann::ordered_json& j, const AdData& v);
void from_json(const nlohmann::ordered_json& j, AdData& v);

}  // namespace Tessera::App::Manager
