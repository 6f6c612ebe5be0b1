/*
 * Plays voices on SDL_mixer channels, where the voice number is the channel number. Open starts
 * the audio subsystem and the device, Prepare decodes a clip into a chunk, and Start plays that
 * chunk; the destructor undoes this in reverse. Voices beyond the allocated channels are ignored.
 */
#include "engine/Audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Assets/AssetError.h"
#include "engine/Audio/AudioClip.h"

namespace Engine {

namespace {
// Maps 0 to 1 onto the mixer's integer range, rounding to nearest: 0.5 becomes 64 of 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without the OGG decoder loaded up front, chunk loading of .ogg files fails later with a vaguer message.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Balances the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // -1 only asks for the current number of channels and changes nothing.
    backend->channels_ = Mix_AllocateChannels(-1);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Every channel is halted first, so none is still playing a chunk when it is freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Prepare(const AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(clip.File().c_str(), "rb"), 1);
    if (!chunk) throw AssetError(clip.File() + ": cannot decode the sound: " + Mix_GetError());
    // Keyed by the clip's address, so a clip must stay at the same place while it is in use.
    chunks_[&clip] = chunk;
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) const {
    auto it = chunks_.find(&clip);
    return it == chunks_.end() ? nullptr : it->second;
}

void SdlAudioBackend::ReserveVoices(int count) {
    // Only ever grows, and stores the count the mixer reports.
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

void SdlAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || voice >= channels_) return;
    // Set before playing, so the sound does not begin at the channel's previous volume.
    Mix_Volume(voice, MixVolume(volume));
    // -1 repeats without end, 0 plays once.
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void SdlAudioBackend::Stop(int voice) {
    if (voice < channels_) Mix_HaltChannel(voice);
}

void SdlAudioBackend::Pause(int voice) {
    if (voice < channels_) Mix_Pause(voice);
}

void SdlAudioBackend::Resume(int voice) {
    if (voice < channels_) Mix_Resume(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice < channels_) Mix_Volume(voice, MixVolume(volume));
}

void SdlAudioBackend::LoopPassed(int voice, const AudioClip& clip, float volume) {
    // A channel still looping by itself is left alone; restarting it would cut into the sound.
    if (voice < channels_ && !Mix_Playing(voice)) Start(voice, clip, true, volume);
}

}  // namespace Engine
