/*
 * Runs a rewarded video from request to reward. Show announces it, stores the callback and starts
 * the back-end's ShowAd; OpenAd and CloseAd handle the music, and Complete pays out. Closing and
 * completing are separate, so a video closed without Complete gives no reward.
 */
#include "game/Ad/AdVideo.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Trace.h"
#include "game/App/Manager/SoundManager.h"

namespace Tessera::Ad {

TESSERA_REGISTER(AdVideo);
TESSERA_CONTENT_NAME(AdVideo, "Ad.AdVideo");

void AdVideo::Start() { _Instance = this; }

void AdVideo::Show(std::function<void()> callback) {
    AdVideo* self = _Instance.Get();
    if (!self) return;
    Engine::Trace::Event("ad", {{"placement", "video"}, {"op", "show"}});
    self->_StreamShowing.OnNext(true);
    // Stored before ShowAd, which may complete within the call. It also replaces a callback left
    // over from a video that earned nothing.
    self->_CompleteCallback = std::move(callback);
    self->ShowAd();
}

std::optional<Engine::Observable<bool>> AdVideo::OnStream() {
    if (AdVideo* self = _Instance.Get()) return self->_StreamLoad.AsObservable();
    return std::nullopt;
}

std::optional<Engine::Observable<bool>> AdVideo::OnStreamShowing() {
    if (AdVideo* self = _Instance.Get()) return self->_StreamShowing.AsObservable();
    return std::nullopt;
}

void AdVideo::OpenAd() {
    Engine::Trace::Event("ad", {{"placement", "video"}, {"op", "open"}});
    if (auto* sound = App::Manager::SoundManager::Instance()) sound->PauseBgm();
}

void AdVideo::CloseAd() {
    Engine::Trace::Event("ad", {{"placement", "video"}, {"op", "close"}});
    if (auto* sound = App::Manager::SoundManager::Instance()) sound->ResumeBgm();
    // The pending callback is left alone, so Complete may come before or after the close.
    _StreamShowing.OnNext(false);
}

void AdVideo::Complete() {
    // Moved out first: the reward may start another video, which sets a new callback.
    auto callback = std::move(_CompleteCallback);
    // A moved-from std::function has unspecified content, so it is emptied explicitly; a second
    // Complete then finds nothing to run.
    _CompleteCallback = nullptr;
    if (callback) callback();
}

}  // namespace Tessera::Ad
