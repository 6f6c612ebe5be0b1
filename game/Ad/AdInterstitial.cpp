/*
 * Hands a static show request to the registered interstitial and tells listeners when one is up.
 * Show sends true and starts the back-end's ShowAd; OpenAd and CloseAd then pause and resume the
 * music, and CloseAd sends the closing false.
 */
#include "game/Ad/AdInterstitial.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Trace.h"
#include "game/App/Manager/SoundManager.h"

namespace Tessera::Ad {

TESSERA_REGISTER(AdInterstitial);
TESSERA_CONTENT_NAME(AdInterstitial, "Ad.AdInterstitial");

void AdInterstitial::Start() { _Instance = this; }

void AdInterstitial::Show(std::function<void()> callback) {
    AdInterstitial* self = _Instance.Get();
    if (!self) return;
    Engine::Trace::Event("ad", {{"placement", "interstitial"}, {"op", "show"}});
    // Sent before ShowAd, so a back-end that closes within the call still yields true and then
    // false.
    self->_StreamShowing.OnNext(true);
    self->ShowAd(std::move(callback));
}

std::optional<Engine::Observable<bool>> AdInterstitial::OnStreamShowing() {
    if (AdInterstitial* self = _Instance.Get()) return self->_StreamShowing.AsObservable();
    return std::nullopt;
}

void AdInterstitial::OpenAd() {
    Engine::Trace::Event("ad", {{"placement", "interstitial"}, {"op", "open"}});
    if (auto* sound = App::Manager::SoundManager::Instance()) sound->PauseBgm();
}

void AdInterstitial::CloseAd() {
    Engine::Trace::Event("ad", {{"placement", "interstitial"}, {"op", "close"}});
    // The music resumes before the stream sends false, so listeners run with that already done.
    if (auto* sound = App::Manager::SoundManager::Instance()) sound->ResumeBgm();
    _StreamShowing.OnNext(false);
}

}  // namespace Tessera::Ad
