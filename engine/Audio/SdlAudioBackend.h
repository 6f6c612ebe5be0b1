// Sound on the default output device through SDL_mixer: one mixer channel per voice, every clip a chunk.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null when no device can be opened; `error` then says why.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "sdl_mixer"; }
    void Prepare(const AudioClip& clip) override;
    void ReserveVoices(int count) override;
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void LoopPassed(int voice, const AudioClip& clip, float volume) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip) const;

    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    int channels_ = 0;
};

}  // namespace Engine
