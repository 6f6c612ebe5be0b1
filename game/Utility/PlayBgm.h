// Starts its scene's music: placed in a scene, it cross-fades the sound manager to the scene's track.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::Utility {

class PlayBgm : public Engine::Behaviour {
    TESSERA_TYPE(PlayBgm);

public:
    static constexpr float FadeSec = 1.0f;

    void OnEnable() override;

    int Bgm() const { return _Bgm; }

private:
    // A music id of the game's sound manager; held as its index, the enumeration living a layer above.
    int _Bgm = 0;
};

}  // namespace Tessera::Utility
