// The silent output: headless runs, and machines with no sound device.
#pragma once

#include "engine/Audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    void Prepare(const AudioClip&) override {}
    void ReserveVoices(int) override {}
    void Start(int, const AudioClip&, bool, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void LoopPassed(int, const AudioClip&, float) override {}
};

}  // namespace Engine
