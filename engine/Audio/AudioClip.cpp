/*
 * Builds a sound's description and routes loading through the runtime's AudioSystem, which owns
 * and caches the clip.
 */
#include "engine/Audio/AudioClip.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Runtime.h"

namespace Engine {

AudioClip* AudioClip::Load(Runtime& runtime, const std::string& assetPath) {
    return &runtime.Service<AudioSystem>().Clip(assetPath);
}

// A frequency of zero or less becomes 1, so Length() never divides by zero.
AudioClip::AudioClip(std::string assetPath, std::string file, int channels, int frequency, std::int64_t frames)
    : file_(std::move(file)), channels_(channels), frequency_(frequency > 0 ? frequency : 1), frames_(frames) {
    SetName(std::move(assetPath));
}

}  // namespace Engine
