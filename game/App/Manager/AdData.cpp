/*
 * Writes the ad counters to JSON and reads them back; each key is spelled once per function, so a
 * rename has to touch both.
 */
#include "game/App/Manager/AdData.h"

#include "game/Core/SaveJson.h"

namespace Tessera::App::Manager {

using Core::SaveJson::Read;

void to_json(nlohmann::ordered_json& j, const AdData& v) {
    j = {{"PopupCount", v.PopupCount}, {"InterstitialCount", v.InterstitialCount}};
}

void from_json(const nlohmann::ordered_json& j, AdData& v) {
    if (!Core::SaveJson::IsObject(j, "Ad")) return;
    Read(j, "PopupCount", v.PopupCount);
    Read(j, "InterstitialCount", v.InterstitialCount);
}

}  // namespace Tessera::App::Manager
