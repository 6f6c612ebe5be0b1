// The long-lived player of music and interface sounds: every sound player is built at creation from the
// designer-set pools; music changes cross-fade between two slots, sound effects never steal a busy player.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "engine/Math/AnimationCurve.h"
#include "game/Core/Singleton.h"

namespace Engine {
class SceneObject;
class SoundPlayer;
}  // namespace Engine

namespace Tessera::Core {

class SoundSystem : public Singleton<SoundSystem> {
    TESSERA_TYPE(SoundSystem);

public:
    static constexpr int InvalidId = -1;
    static constexpr float FadeSec = 0.5f;

    struct SoundPool {
        TESSERA_TYPE(SoundPool);
        // An asset path ("Sounds/Decide").
        std::string Clip;
        int Num = 1;
        bool IsLoop = false;
    };

    enum class VolumeFade { None = 0, In = 1, Out = 2 };

    struct BgmData {
        float FadeTimer = 0;
        float FadeTimerMax = 0;
        VolumeFade VolFade = VolumeFade::None;
        float CurveTimer = 0;
        Engine::Ref<Engine::SoundPlayer> Source;
    };

    SoundSystem();
    ~SoundSystem() override;

    void Awake() override;
    void Update() override;

    void SetSoundSetting(bool enableSe, bool enableBgm);

    void PlayBgm(int id, float time);
    // A negative index is the current slot, and then no music counts as playing any more.
    void StopBgm(int index, float time);
    void PauseBgm();
    void ResumeBgm();

    // The index of the player that started within the id's list, or -1 when nothing was played.
    int PlaySe(int id);
    void StopSe(int id, int index);
    bool IsPlayingSe(int id, int index) const;

    int PlayingBgm() const { return _PlayingBgmId; }
    int CurrentBgmIndex() const { return _CurrentBgmIndex; }
    const BgmData& Slot(int index) const { return _BgmData.at(static_cast<std::size_t>(index)); }
    bool IsDisableSe() const { return _IsDisableSe; }
    float BgmConfigVolume() const { return _BgmConfigVolume; }
    // The players built for one id, or null outside the pools.
    const std::vector<Engine::Ref<Engine::SoundPlayer>>* BgmPlayers(int id) const;
    const std::vector<Engine::Ref<Engine::SoundPlayer>>* SePlayers(int id) const;

protected:
    virtual void UpdateBgm();
    virtual void UpdateSe() {}

    // Without a designer's curve a fade is a straight line from silence to full volume.
    Engine::AnimationCurve _BgmCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<SoundPool> _PoolBgm;
    std::vector<SoundPool> _PoolSe;
    std::vector<std::vector<Engine::Ref<Engine::SoundPlayer>>> _Bgm;
    std::vector<std::vector<Engine::Ref<Engine::SoundPlayer>>> _Se;
    std::array<BgmData, 2> _BgmData;
    int _PlayingBgmId = InvalidId;
    float _DefaultBgmVolume = 1;
    int _CurrentBgmIndex = 0;
    bool _IsDisableSe = false;
    bool _IsDisableBgm = false;
    float _BgmConfigVolume = 1;

private:
    static std::vector<std::vector<Engine::Ref<Engine::SoundPlayer>>> Build(Engine::SceneObject* holder,
                                                                            const std::vector<SoundPool>& pools,
                                                                            bool alwaysLoop);
    Engine::SoundPlayer* SePlayer(int id, int index) const;
};

}  // namespace Tessera::Core
