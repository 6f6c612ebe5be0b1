/*
 * Passes the static banner calls on to the registered instance after tracing them; AdBase then
 * decides whether the call changes anything and which placement owns the shared view.
 */
#include "game/Ad/AdBanner.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Trace.h"

namespace Tessera::Ad {

TESSERA_REGISTER_DERIVED(AdBanner, AdBase);
TESSERA_CONTENT_NAME(AdBanner, "Ad.AdBanner");

void AdBanner::Show() {
    if (!_Instance) return;
    // Traced even when the banner is already up, since ShowBase tests that only afterwards.
    Engine::Trace::Event("ad", {{"placement", "banner"}, {"op", "show"}});
    _Instance->ShowBase();
}

void AdBanner::Hide() {
    if (!_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "banner"}, {"op", "hide"}});
    _Instance->HideBase();
}

void AdBanner::Load() {
    if (!_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "banner"}, {"op", "load"}});
    _Instance->LoadBase();
}

}  // namespace Tessera::Ad
