// A sound read from content (WAV or OGG): its format and length, loaded once per asset path and kept by
// the runtime's audio service for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Core/Object.h"

namespace Engine {

class Runtime;

class AudioClip final : public Object {
public:
    // The cached clip of an asset path ("Sounds/Click"); throws AssetError naming the file when it is
    // missing, not a sound, or damaged.
    static AudioClip* Load(Runtime& runtime, const std::string& assetPath);

    AudioClip(std::string assetPath, std::string file, int channels, int frequency, std::int64_t frames);

    const std::string& AssetPath() const { return Name(); }
    const std::string& File() const { return file_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    std::int64_t Samples() const { return frames_; }
    // Seconds at normal speed.
    float Length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }

private:
    std::string file_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
};

}  // namespace Engine
