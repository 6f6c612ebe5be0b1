// The shape of a sound file (channels, sample rate, length in sample frames), read without a sound device.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class ClipFormat {
public:
    // Reads a .wav or .ogg file; throws AssetError naming the file when it is missing, of another kind or damaged.
    static ClipFormat Read(const std::string& file);

    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;

private:
    static ClipFormat ReadWav(const std::string& file);
    static ClipFormat ReadOgg(const std::string& file);
};

}  // namespace Engine
