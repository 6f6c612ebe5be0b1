// A component that plays one clip on its own voice: play, stop, pause and resume, looping, volume and mute.
#pragma once

#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Audio/PlaybackState.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class AudioClip;
class AudioSystem;

class SoundPlayer final : public Behaviour {
    TESSERA_TYPE(SoundPlayer);

public:
    ~SoundPlayer() override;

    // The clip of `_ClipPath`, loaded on first use; null when none is set or it failed to load (logged once).
    AudioClip* Clip();
    // Takes effect at the next Play(); the path is kept so copies of this object play the same clip.
    void SetClip(AudioClip* clip);
    const std::string& ClipPath() const { return _ClipPath; }
    void SetClipPath(const std::string& assetPath);

    float Volume() const { return _Volume; }
    void SetVolume(float volume);
    bool Loop() const { return _Loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _Mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _PlayOnAwake; }
    void SetPlayOnAwake(bool play) { _PlayOnAwake = play; }

    // From the start of the clip; nothing happens without a clip or while the player is disabled or inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }

    // False while paused.
    bool IsPlaying() const { return State() == PlaybackState::Playing; }
    PlaybackState State() const;
    // Seconds into the clip (real time, as heard); 0 when stopped.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    float OutputVolume() const { return _Mute ? 0.0f : _Volume; }
    AudioSystem& Audio();
    void Release();

    std::string _ClipPath;
    float _Volume = 1;
    bool _Loop = false;
    bool _PlayOnAwake = true;
    bool _Mute = false;

    AudioSystem* audio_ = nullptr;
    int voice_ = -1;
    AudioClip* clip_ = nullptr;
    std::string failedPath_;
};

}  // namespace Engine
