/*
 * Keeps one shared view moving between placements: showing or loading takes it from another owner
 * first, and repeated shows or hides stop at `_IsShow`.
 */
#include "game/Ad/AdBase.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Ad {

TESSERA_REGISTER(AdBase, _IsShow);
TESSERA_CONTENT_NAME(AdBase, "Ad.AdBase");

void AdBase::Start() {
    _IsShow = false;
    SetInstance(this);
    LoadAd(true);
    CreateTexture();
}

void AdBase::ShowBase() {
    if (_IsShow) return;
    _IsShow = true;
    if (_CurrentInstance() != this) {
        TakeView();
        // The view may still hold the previous owner's kind, so it is loaded anew before ShowAd;
        // the owner skips this.
        LoadAd(false);
    }
    ShowAd();
}

void AdBase::HideBase() {
    if (!_IsShow) return;
    _IsShow = false;
    HideAd();
    PostHideAd();
}

void AdBase::LoadBase() {
    if (_CurrentInstance() != this) TakeView();
    LoadAd(false);
    HideAd();
}

void AdBase::TakeView() {
    // Set first, so a ChangeInstance override already finds this placement as the owner.
    currentInstance_ = this;
    ChangeInstance();
}

}  // namespace Tessera::Ad
