// What the audio service asks of a sound output; the service keeps every voice's state and clock itself,
// so a back-end only mirrors start, stop, pause and volume onto its device.
#pragma once

namespace Engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // Readies a freshly loaded clip for playing (decoding it for the device); throws AssetError naming its file.
    virtual void Prepare(const AudioClip& clip) = 0;
    // Voices are numbered from 0; the service reserves them before use.
    virtual void ReserveVoices(int count) = 0;
    virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // The service's clock wrapped a looping voice: a device that went silent (its loop was switched on
    // mid-play) starts the clip again.
    virtual void LoopPassed(int voice, const AudioClip& clip, float volume) = 0;
};

}  // namespace Engine
