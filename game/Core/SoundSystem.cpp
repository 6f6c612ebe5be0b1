/*
 * Builds sound players from the configured pools and drives them by id, where an id is the
 * position of a pool in its list. Awake has to run first, since the play calls look up the lists
 * it fills. Music alternates between two slots: PlayBgm and StopBgm only set up a fade, and
 * UpdateBgm then moves the volumes and stops a player whose fade-out has ended. Sound effects have
 * no slots; a caller keeps the index PlaySe returns and passes it back with the id.
 */
#include "game/Core/SoundSystem.h"

#include <memory>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/SoundPlayer.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"

namespace Tessera::Core {

TESSERA_REGISTER(SoundSystem::SoundPool, Clip, Num, IsLoop);
TESSERA_FILE_FIELD(SoundSystem::SoundPool, "Clip", Sound);
TESSERA_REGISTER(SoundSystem, _BgmCurve, _PoolBgm, _PoolSe);
TESSERA_CONTENT_NAME(SoundSystem, "Core.SoundSystem");

SoundSystem::SoundSystem() = default;
SoundSystem::~SoundSystem() = default;

void SoundSystem::Awake() {
    // A duplicate is already marked for destruction here, so it must not build players of its own.
    if (!CheckSingleton()) return;
    if (!Object()->Parent()) Engine::DontDestroyOnLoad(Object());
    _BgmData = {};
    _Bgm = Build(Engine::SceneObject::Create("Bgm", Object()), _PoolBgm, true);
    _Se = Build(Engine::SceneObject::Create("Se", Object()), _PoolSe, false);
}

// The outer list keeps the order of the pools, and a pool with Num 0 still adds an empty list, so
// later ids do not shift.
std::vector<std::vector<Engine::Ref<Engine::SoundPlayer>>> SoundSystem::Build(Engine::SceneObject* holder,
                                                                              const std::vector<SoundPool>& pools,
                                                                              bool alwaysLoop) {
    std::vector<std::vector<Engine::Ref<Engine::SoundPlayer>>> lists;
    for (const SoundPool& pool : pools) {
        std::vector<Engine::Ref<Engine::SoundPlayer>> players;
        for (int i = 0; i < pool.Num; ++i) {
            // Set up before it is attached: an attached player that plays on start would sound at once.
            auto player = std::make_unique<Engine::SoundPlayer>();
            player->SetPlayOnAwake(false);
            player->SetLoop(alwaysLoop || pool.IsLoop);
            player->SetClipPath(pool.Clip);
            // Taken before the move, which leaves the unique_ptr empty; the lists hold only
            // references to the attached player.
            Engine::SoundPlayer* raw = player.get();
            holder->Attach(std::move(player), true);
            players.emplace_back(raw);
        }
        lists.push_back(std::move(players));
    }
    return lists;
}

void SoundSystem::Update() {
    UpdateBgm();
    UpdateSe();
}

void SoundSystem::SetSoundSetting(bool enableSe, bool enableBgm) {
    _IsDisableSe = !enableSe;
    _IsDisableBgm = !enableBgm;
    // Disabled music is silenced through this factor, not stopped, so it plays on unheard and
    // returns when enabled; UpdateBgm applies the change on its next pass.
    _BgmConfigVolume = enableBgm ? 1.0f : 0.0f;
}

const std::vector<Engine::Ref<Engine::SoundPlayer>>* SoundSystem::BgmPlayers(int id) const {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    return id >= 0 && id < static_cast<int>(_Bgm.size()) ? &_Bgm[static_cast<std::size_t>(id)] : nullptr;
}

const std::vector<Engine::Ref<Engine::SoundPlayer>>* SoundSystem::SePlayers(int id) const {
    return id >= 0 && id < static_cast<int>(_Se.size()) ? &_Se[static_cast<std::size_t>(id)] : nullptr;
}

// Starts the first player of the pool and fades out the current music over the same time. A
// request for the id already playing is ignored, so the music does not restart.
void SoundSystem::PlayBgm(int id, float time) {
    const auto* players = BgmPlayers(id);
    // An id outside the pools, or one without players, would leave a slot pointing at nothing.
    if (id == InvalidId || id == _PlayingBgmId || !players || players->empty() || !(*players)[0]) return;
    if (Engine::SoundPlayer* current = _BgmData[_CurrentBgmIndex].Source.Get(); current && current->IsPlaying())
        StopBgm(_CurrentBgmIndex, time);
    // With only two slots, a third change during a fade reuses the slot still fading: with A
    // fading out in slot 0 and B in slot 1, starting C returns to slot 0 and cuts A off below.
    _CurrentBgmIndex = (_CurrentBgmIndex + 1) % 2;
    BgmData& slot = _BgmData[_CurrentBgmIndex];
    if (Engine::SoundPlayer* old = slot.Source.Get(); old && old->IsPlaying()) old->Stop();

    _PlayingBgmId = id;
    Engine::SoundPlayer* player = (*players)[0].Get();
    // The same music started again while its old slot still fades it out: that fade would stop it.
    BgmData& other = _BgmData[(_CurrentBgmIndex + 1) % 2];
    if (other.Source.Get() == player) other = {};
    slot.Source = player;
    if (time <= 0) {
        // A fade left on this slot by an earlier change would otherwise carry on over the new music.
        slot.VolFade = VolumeFade::None;
        // Set here as well as in UpdateBgm, so the first moments do not sound at the volume a
        // previous fade left.
        player->SetVolume(_DefaultBgmVolume * _BgmConfigVolume);
        player->Play();
        return;
    }
    player->SetVolume(0);
    player->Play();
    slot.VolFade = VolumeFade::In;
    slot.CurveTimer = 0;
    slot.FadeTimer = 0;
    slot.FadeTimerMax = time;
}

void SoundSystem::StopBgm(int index, float time) {
    if (index < 0) {
        // Only this path clears the playing id, which lets the same music be started again
        // afterwards. PlayBgm passes a real index instead and sets the new id itself.
        index = _CurrentBgmIndex;
        _PlayingBgmId = InvalidId;
    }
    if (index >= static_cast<int>(_BgmData.size())) return;
    BgmData& slot = _BgmData[static_cast<std::size_t>(index)];
    Engine::SoundPlayer* player = slot.Source.Get();
    if (!player) return;
    // Fades are entered only with a positive time, here and in PlayBgm, so UpdateBgm can divide by
    // FadeTimerMax.
    if (time > 0) {
        slot.VolFade = VolumeFade::Out;
        slot.FadeTimer = 0;
        slot.CurveTimer = 0;
        slot.FadeTimerMax = time;
    } else {
        slot.VolFade = VolumeFade::None;
        player->Stop();
    }
}

void SoundSystem::PauseBgm() {
    // After a stop with a negative index this does nothing, even while that music is still fading
    // out. During a cross-fade only the incoming music pauses.
    if (_PlayingBgmId == InvalidId) return;
    if (Engine::SoundPlayer* player = _BgmData[_CurrentBgmIndex].Source.Get()) player->Pause();
}

void SoundSystem::ResumeBgm() {
    if (_PlayingBgmId == InvalidId) return;
    if (Engine::SoundPlayer* player = _BgmData[_CurrentBgmIndex].Source.Get()) player->UnPause();
}

void SoundSystem::UpdateBgm() {
    const float dt = Engine::Time::DeltaTime();
    for (BgmData& slot : _BgmData) {
        Engine::SoundPlayer* player = slot.Source.Get();
        if (!player) continue;
        float volume = 0;
        switch (slot.VolFade) {
        case VolumeFade::Out:
            slot.FadeTimer += dt;
            if (slot.FadeTimer >= slot.FadeTimerMax) {
                slot.VolFade = VolumeFade::None;
                // Clamped so that the curve is read at exactly 0 on the last step, not at a
                // negative position.
                slot.FadeTimer = slot.FadeTimerMax;
                player->Stop();
            }
            // The curve is read backwards for a fade-out. With the linear default and a 0.5 second
            // fade, 0.125 seconds in gives 1 - 0.25, a volume of 0.75.
            volume = _BgmCurve.Evaluate(1 - slot.FadeTimer / slot.FadeTimerMax) * _DefaultBgmVolume;
            break;
        case VolumeFade::In:
            slot.FadeTimer += dt;
            if (slot.FadeTimer >= slot.FadeTimerMax) {
                slot.VolFade = VolumeFade::None;
                slot.FadeTimer = slot.FadeTimerMax;
            }
            volume = _BgmCurve.Evaluate(slot.FadeTimer / slot.FadeTimerMax) * _DefaultBgmVolume;
            break;
        case VolumeFade::None:
            // The volume is written on every pass even without a fade, which is how a changed
            // music setting reaches music already playing.
            volume = player->IsPlaying() ? _DefaultBgmVolume : 0;
            break;
        }
        player->SetVolume(volume * _BgmConfigVolume);
    }
}

// Returns null for an unknown id or index, so StopSe and IsPlayingSe can be given the -1 of a
// sound that was never started.
Engine::SoundPlayer* SoundSystem::SePlayer(int id, int index) const {
    const auto* players = SePlayers(id);
    if (!players || index < 0 || index >= static_cast<int>(players->size())) return nullptr;
    return (*players)[static_cast<std::size_t>(index)].Get();
}

// Takes the first idle player in the pool, so Num limits how many copies of a sound overlap. With
// Num 2 and player 0 busy it returns 1; with both busy it returns -1.
int SoundSystem::PlaySe(int id) {
    if (id == InvalidId || _IsDisableSe) return InvalidId;
    const auto* players = SePlayers(id);
    if (!players) return InvalidId;
    // A busy pool drops the new sound: cutting off one already heard sounds worse than missing one.
    for (std::size_t i = 0; i < players->size(); ++i) {
        Engine::SoundPlayer* player = (*players)[i].Get();
        if (!player || player->IsPlaying()) continue;
        player->Play();
        return static_cast<int>(i);
    }
    return InvalidId;
}

void SoundSystem::StopSe(int id, int index) {
    if (index < 0 || _IsDisableSe || id == InvalidId) return;
    if (Engine::SoundPlayer* player = SePlayer(id, index)) player->Stop();
}

bool SoundSystem::IsPlayingSe(int id, int index) const {
    const Engine::SoundPlayer* player = SePlayer(id, index);
    return player && player->IsPlaying();
}

}  // namespace Tessera::Core
