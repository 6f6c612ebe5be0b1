// The runtime's sound service: the clip cache, one voice per sound player with its state and clock, the
// listener's volume and pause, and the output back-end (SDL_mixer, or silent when headless or device-less).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio/PlaybackState.h"
#include "engine/Core/RuntimeService.h"

namespace Engine {

class AudioBackend;
class AudioClip;
class Runtime;

class AudioSystem final : public RuntimeService {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    ServiceOrder Order() const override { return ServiceOrder::Audio; }
    void OnPhase(FramePhase phase, float dt) override;

    const char* BackendName() const;
    // Swaps the output; only before any clip is loaded (tests put a recording back-end here).
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    // Throws AssetError naming the file; a failed load is not cached, so a fixed file loads next time.
    AudioClip& Clip(const std::string& assetPath);

    int CreateVoice();
    void ReleaseVoice(int voice);
    // Starts `clip` from its beginning, whatever the voice was doing.
    void Play(int voice, const AudioClip& clip, bool loop, float volume);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    PlaybackState State(int voice) const;
    // Seconds into the clip; 0 once stopped.
    float Time(int voice) const;
    int PlayingCount() const;

    // Multiplies every voice's volume.
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    // Application pause: every voice holds its place and resumes where it was.
    bool Paused() const { return paused_; }
    void SetPaused(bool paused);

private:
    struct Voice {
        bool used = false;
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        PlaybackState state = PlaybackState::Stopped;
        double position = 0;
    };
    Voice& At(int voice);
    const Voice* Find(int voice) const;
    float Output(const Voice& v) const { return v.volume * listenerVolume_; }
    void Advance(double seconds);

    Runtime& runtime_;
    // Clips outlive the back-end, which may hold decoded data keyed by them.
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<int> freeVoices_;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace Engine
