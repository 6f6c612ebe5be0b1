/*
 * Runs sound playback on the service's own clock and mirrors each change onto a back-end. A
 * voice's state and position live here, so the game gets the same answers with a silent output.
 * Clips are loaded and prepared once per asset path; voices are slots whose index is also the
 * back-end's voice number. Application pause is kept apart from each voice's own state, so the two
 * can overlap.
 */
#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/ClipFormat.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Engine {

// Ends with a back-end in every case, so the other methods call it without a null check.
AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    if (runtime.Options().headless) {
        Log::Info("audio: headless run, sound is silent (null back-end)");
    } else {
        std::string error;
        backend_ = SdlAudioBackend::Open(error);
        if (!backend_) Log::Warning("audio: no sound device could be opened (" + error + "), sound is silent (null back-end)");
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

// Defined here because the unique_ptr members need the complete AudioBackend and AudioClip types,
// which the header only declares.
AudioSystem::~AudioSystem() = default;

const char* AudioSystem::BackendName() const { return backend_->Name(); }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Clips prepared and voices reserved on the old back-end would be unknown to a new one.
    if (!clips_.empty() || !voices_.empty()) throw std::logic_error("the audio back-end can only change before any sound is used");
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioClip& AudioSystem::Clip(const std::string& assetPath) {
    if (auto it = clips_.find(assetPath); it != clips_.end()) return *it->second;
    const std::string file = runtime_.Assets().Resolve(assetPath);
    const ClipFormat format = ClipFormat::Read(file);
    auto clip = std::make_unique<AudioClip>(assetPath, file, format.channels, format.frequency, format.frames);
    // Prepared before it enters the cache: if this throws, nothing is stored and the next call
    // tries again.
    backend_->Prepare(*clip);
    return *clips_.emplace(assetPath, std::move(clip)).first->second;
}

int AudioSystem::CreateVoice() {
    int id;
    // Reusing released slots keeps the numbers low, so the back-end reserves more only when the
    // vector grows.
    if (!freeVoices_.empty()) {
        id = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        id = static_cast<int>(voices_.size());
        voices_.emplace_back();
        backend_->ReserveVoices(static_cast<int>(voices_.size()));
    }
    // Clears the clip, volume and position left by the slot's previous user.
    voices_[id] = Voice{};
    voices_[id].used = true;
    return id;
}

void AudioSystem::ReleaseVoice(int voice) {
    const Voice* v = Find(voice);
    // An unknown or already released voice is ignored, so a number cannot enter the free list
    // twice.
    if (!v) return;
    // Must come before `used` is cleared, since Stop goes through At, which throws for an unused
    // voice.
    Stop(voice);
    voices_[voice].used = false;
    freeVoices_.push_back(voice);
}

AudioSystem::Voice& AudioSystem::At(int voice) {
    if (!Find(voice)) throw std::out_of_range("no audio voice " + std::to_string(voice));
    return voices_[voice];
}

// The one validity test for voice numbers. Queries such as State and Time turn null into a neutral
// answer, while commands go through At and throw.
const AudioSystem::Voice* AudioSystem::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].used) return nullptr;
    return &voices_[voice];
}

void AudioSystem::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice& v = At(voice);
    if (v.state != PlaybackState::Stopped) backend_->Stop(voice);
    v.clip = &clip;
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.state = PlaybackState::Playing;
    v.position = 0;
    backend_->Start(voice, clip, loop, Output(v));
    // A sound started during application pause is held at once; its state stays Playing, so
    // SetPaused(false) lets it sound.
    if (paused_) backend_->Pause(voice);
}

void AudioSystem::Stop(int voice) {
    Voice& v = At(voice);
    if (v.state != PlaybackState::Stopped) backend_->Stop(voice);
    v.state = PlaybackState::Stopped;
    v.position = 0;
}

void AudioSystem::Pause(int voice) {
    Voice& v = At(voice);
    if (v.state != PlaybackState::Playing) return;
    v.state = PlaybackState::Paused;
    // During application pause the device is already held. The Paused state alone then makes
    // SetPaused(false) pass this voice over.
    if (!paused_) backend_->Pause(voice);
}

void AudioSystem::Resume(int voice) {
    Voice& v = At(voice);
    if (v.state != PlaybackState::Paused) return;
    v.state = PlaybackState::Playing;
    // During application pause only the state changes; SetPaused(false) later resumes the device
    // because it finds the voice Playing.
    if (!paused_) backend_->Resume(voice);
}

void AudioSystem::SetVolume(int voice, float volume) {
    Voice& v = At(voice);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    // The device gets the product of both volumes: a voice at 0.5 under a listener at 0.5 sounds
    // at 0.25.
    backend_->SetVolume(voice, Output(v));
}

// Only the service's flag changes. At the clip's end Advance reads it and either stops the voice
// or reports the wrap through LoopPassed.
void AudioSystem::SetLoop(int voice, bool loop) { At(voice).loop = loop; }

PlaybackState AudioSystem::State(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : PlaybackState::Stopped;
}

float AudioSystem::Time(int voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.used && v.state == PlaybackState::Playing;
    }));
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // v.volume stays untouched, so raising the listener again restores each voice's own level.
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (voices_[i].used) backend_->SetVolume(i, Output(voices_[i]));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Voices the game paused itself stay paused on resume.
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        if (!voices_[i].used || voices_[i].state != PlaybackState::Playing) continue;
        if (paused)
            backend_->Pause(i);
        else
            backend_->Resume(i);
    }
}

void AudioSystem::OnPhase(FramePhase phase, float) {
    // Sound runs on real time: a game frozen by a time scale of 0 still hears its sounds to the end.
    if (phase == FramePhase::Input && !paused_) Advance(runtime_.UnscaledDeltaTime());
}

// Moves each playing voice's clock and handles those that reached the end of their clip.
void AudioSystem::Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        Voice& v = voices_[i];
        if (!v.used || v.state != PlaybackState::Playing) continue;
        v.position += seconds;
        const double length = v.clip->Length();
        if (v.position < length) continue;
        if (!v.loop) {
            // Also halts a device that was started looping before the loop was switched off.
            Stop(i);
        } else if (length > 0) {
            // Keeps the overshoot: 2.2 seconds into a 2 second clip becomes 0.2. A step spanning
            // several rounds still reports a single wrap.
            v.position = std::fmod(v.position, length);
            backend_->LoopPassed(i, *v.clip, Output(v));
        } else {
            // A looping clip of zero length stays at 0, as fmod by zero would give NaN.
            v.position = 0;
        }
    }
}

}  // namespace Engine
