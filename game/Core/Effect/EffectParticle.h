// An effect made of particle systems: each time it is switched on, every system starts over.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Core/Effect/EffectBase.h"

namespace Tessera::Core::Effect {

class EffectParticle : public EffectBase {
    TESSERA_TYPE(EffectParticle);

public:
    void OnEnable() override;
};

}  // namespace Tessera::Core::Effect
