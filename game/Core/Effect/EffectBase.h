// The root of every effect template: it knows its particle systems and ends the effect, telling whoever
// handed it out, once none of them is alive any more.
#pragma once

#include <functional>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Tessera::Core::Effect {

class EffectBase : public Engine::Behaviour {
    TESSERA_TYPE(EffectBase);

public:
    // Called once when the effect ends; whoever hands the effect out sets it each time.
    const std::function<void()>& OnFinished() const { return onFinished_; }
    void SetOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }

    void Awake() override;
    void Start() override;
    void Update() override;

    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles() const { return _Particles; }

protected:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _Particles;

private:
    bool IsAlive() const;

    std::function<void()> onFinished_;
};

}  // namespace Tessera::Core::Effect
