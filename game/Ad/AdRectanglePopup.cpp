/*
 * Works like the plain rectangle but with an `_Instance` of its own, so the two keep separate
 * `_IsShow` flags while AdBase lets one of them at a time own the view.
 */
#include "game/Ad/AdRectanglePopup.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Trace.h"
#include "engine/Render/Screen.h"

namespace Tessera::Ad {

TESSERA_REGISTER_DERIVED(AdRectanglePopup, AdBase);
TESSERA_CONTENT_NAME(AdRectanglePopup, "Ad.AdRectanglePopup");

namespace {
// The rectangle does not fit a 640 x 960 screen beside the result panel.
bool Unsupported() { return Engine::Screen::Width() == 640 && Engine::Screen::Height() == 960; }
}  // namespace

void AdRectanglePopup::Show() {
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle_popup"}, {"op", "show"}});
    _Instance->ShowBase();
}

void AdRectanglePopup::Hide() {
    // The same test as in Show: where the screen refused the show, there is nothing to hide, and
    // no hide event appears in the trace without its show.
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle_popup"}, {"op", "hide"}});
    _Instance->HideBase();
}

void AdRectanglePopup::Load() {
    if (Unsupported() || !_Instance) return;
    Engine::Trace::Event("ad", {{"placement", "rectangle_popup"}, {"op", "load"}});
    _Instance->LoadBase();
}

}  // namespace Tessera::Ad
