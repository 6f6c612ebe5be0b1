#include "game/Core/Effect/EffectBase.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/ParticleSystem.h"

namespace Tessera::Core::Effect {

TESSERA_REGISTER(EffectBase);
TESSERA_CONTENT_NAME(EffectBase, "Core.Effect.EffectBase");

void EffectBase::Awake() {
    _Particles.clear();
    for (Engine::ParticleSystem* ps : GetComponentsInChildren<Engine::ParticleSystem>(true)) _Particles.emplace_back(ps);
    // A fresh copy waits in its pool until it is handed out.
    Object()->SetActive(false);
}

void EffectBase::Start() {}

void EffectBase::Update() {
    if (IsAlive()) return;
    Engine::Ref<EffectBase> me = this;
    if (onFinished_) onFinished_();
    if (me) Object()->SetActive(false);
}

bool EffectBase::IsAlive() const {
    // A system switched off inside the effect never advances, so it would hold the effect forever.
    for (const auto& ref : _Particles)
        if (const Engine::ParticleSystem* ps = ref.Get(); ps && ps->IsActiveAndEnabled() && ps->IsAlive(true)) return true;
    return false;
}

}  // namespace Tessera::Core::Effect
