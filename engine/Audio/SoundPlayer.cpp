/*
 * Plays a clip on one voice of the shared audio system. Play() resolves the clip through Clip(),
 * creates the voice on first use and starts it with the current loop flag and output volume. The
 * setters store their value and pass it on only while a voice exists. Stop() keeps the voice for
 * the next Play(); Release() gives it back.
 */
#include "engine/Audio/SoundPlayer.h"

#include <algorithm>

#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

TESSERA_REGISTER(SoundPlayer, _ClipPath, _Volume, _Loop, _PlayOnAwake, _Mute);
TESSERA_CONTENT_NAME(SoundPlayer, "Engine.SoundPlayer");
TESSERA_FILE_FIELD(SoundPlayer, "_ClipPath", Sound);

SoundPlayer::~SoundPlayer() { Release(); }

AudioSystem& SoundPlayer::Audio() {
    if (!audio_) audio_ = &Runtime::Require().Service<AudioSystem>();
    return *audio_;
}

void SoundPlayer::Release() {
    // Resetting the voice to -1 below makes a second call do nothing, as both OnDestroy() and the
    // destructor come here.
    if (voice_ >= 0 && audio_) audio_->ReleaseVoice(voice_);
    voice_ = -1;
}

AudioClip* SoundPlayer::Clip() {
    // A path that failed is not tried again until SetClip() or SetClipPath() clears failedPath_,
    // so repeated Play() calls do not repeat the error.
    if (clip_ || _ClipPath.empty() || _ClipPath == failedPath_) return clip_;
    try {
        clip_ = &Audio().Clip(_ClipPath);
    } catch (const AssetError& e) {
        // Bad content must not stop the game: this player stays silent, and says why once.
        failedPath_ = _ClipPath;
        Log::Error(std::string(e.what()) + " (sound player on " + (Object() ? Object()->Path() : "no object") + ")");
    }
    return clip_;
}

void SoundPlayer::SetClip(AudioClip* clip) {
    clip_ = clip;
    _ClipPath = clip ? clip->AssetPath() : std::string();
    failedPath_.clear();
}

void SoundPlayer::SetClipPath(const std::string& assetPath) {
    // Without a loaded clip, the same path still goes on to clear failedPath_, which lets a failed
    // load be retried.
    if (assetPath == _ClipPath && clip_) return;
    _ClipPath = assetPath;
    clip_ = nullptr;
    failedPath_.clear();
}

void SoundPlayer::SetVolume(float volume) {
    _Volume = std::clamp(volume, 0.0f, 1.0f);
    // A voice is only ever made through Audio(), which fills audio_, so voice_ >= 0 implies a
    // non-null pointer here and in the methods below.
    if (voice_ >= 0) audio_->SetVolume(voice_, OutputVolume());
}

void SoundPlayer::SetLoop(bool loop) {
    _Loop = loop;
    if (voice_ >= 0) audio_->SetLoop(voice_, loop);
}

void SoundPlayer::SetMute(bool mute) {
    // _Volume is left alone: at 0.4, muting sends 0 and unmuting sends 0.4 again.
    _Mute = mute;
    if (voice_ >= 0) audio_->SetVolume(voice_, OutputVolume());
}

void SoundPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Debug("audio: Play() on a disabled or inactive sound player is ignored");
        return;
    }
    AudioClip* clip = Clip();
    if (!clip) return;
    if (voice_ < 0) voice_ = Audio().CreateVoice();
    audio_->Play(voice_, *clip, _Loop, OutputVolume());
}

void SoundPlayer::Stop() {
    if (voice_ >= 0) audio_->Stop(voice_);
}

void SoundPlayer::Pause() {
    if (voice_ >= 0) audio_->Pause(voice_);
}

void SoundPlayer::UnPause() {
    if (voice_ >= 0) audio_->Resume(voice_);
}

PlaybackState SoundPlayer::State() const { return voice_ >= 0 ? audio_->State(voice_) : PlaybackState::Stopped; }

float SoundPlayer::Time() const { return voice_ >= 0 ? audio_->Time(voice_) : 0.0f; }

void SoundPlayer::OnEnable() {
    if (_PlayOnAwake) Play();
}

void SoundPlayer::OnDisable() { Stop(); }

void SoundPlayer::OnDestroy() { Release(); }

// Goes to the audio system as a whole, not to this player's voice.
void SoundPlayer::OnApplicationPause(bool paused) { Audio().SetPaused(paused); }

}  // namespace Engine
