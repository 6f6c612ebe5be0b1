/*
 * Guards the static rectangle calls by screen size and by registered instance, then traces them
 * and leaves the work to AdBase, where the rectangle competes with the other placements for the
 * shared view.
 */
#include "game/Ad/AdRectangle.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Trace.h"
#include "engine/Render/Screen.h"

namespace Tessera::Ad {

TESSERA_REGISTER_DERIVED(AdRectangle, AdBase);
TESSERA_CONTENT_NAME(AdRectangle, "Ad.AdRectangle");

namespace {
// The rectangle does not fit a 640 x 960 screen beside the result panel.
bool Unsupported() { return Engine::Screen::Width() == 640 && Engine::Screen::Height() == 960; }
}  // namespace

void AdRectangle::Show() {
    // Both sides must match: 640 x 1136 goes on to ShowBase, while 640 x 960 returns before even
    // the trace.
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle"}, {"op", "show"}});
    _Instance->ShowBase();
}

void AdRectangle::Hide() {
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle"}, {"op", "hide"}});
    _Instance->HideBase();
}

void AdRectangle::Load() {
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle"}, {"op", "load"}});
    _Instance->LoadBase();
}

}  // namespace Tessera::Ad
