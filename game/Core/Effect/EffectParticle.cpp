#include "game/Core/Effect/EffectParticle.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Render/ParticleSystem.h"

namespace Tessera::Core::Effect {

TESSERA_REGISTER_DERIVED(EffectParticle, EffectBase);
TESSERA_CONTENT_NAME(EffectParticle, "Core.Effect.EffectParticle");

void EffectParticle::OnEnable() {
    // A pooled effect comes back with whatever its last play left: clear it and start from the beginning.
    for (const auto& ref : _Particles)
        if (Engine::ParticleSystem* ps = ref.Get()) {
            ps->Stop(false, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            ps->Play(false);
        }
}

}  // namespace Tessera::Core::Effect
