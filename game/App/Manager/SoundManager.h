// The game's sound manager: the saved sound settings applied at creation, and typed sound identifiers.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Core/SoundSystem.h"

namespace Tessera::App::Manager {

class SoundManager : public Core::SoundSystem {
    TESSERA_TYPE(SoundManager);

public:
    enum class Se { Decide = 0, Cancel = 1 };
    // Music has no names: an id is the index a scene's music component holds.
    enum class Bgm : int {};

    // The sound system viewed as the game's; none when there is no sound manager.
    static SoundManager* Instance();

    void Awake() override;

    // The index forms stay callable beside the typed ones.
    using SoundSystem::IsPlayingSe;
    using SoundSystem::PlayBgm;
    using SoundSystem::PlaySe;
    using SoundSystem::StopBgm;
    using SoundSystem::StopSe;

    int PlaySe(Se id) { return SoundSystem::PlaySe(static_cast<int>(id)); }
    void StopSe(Se id, int index) { SoundSystem::StopSe(static_cast<int>(id), index); }
    bool IsPlayingSe(Se id, int index) const { return SoundSystem::IsPlayingSe(static_cast<int>(id), index); }
    void PlayBgm(Bgm id, float time) { SoundSystem::PlayBgm(static_cast<int>(id), time); }
    // The value is taken as a slot index, as the untyped form takes it.
    void StopBgm(Bgm id, float time) { SoundSystem::StopBgm(static_cast<int>(id), time); }

protected:
    void UpdateBgm() override;
    void UpdateSe() override;
};

}  // namespace Tessera::App::Manager
