// The idle copies of one effect template, kept under the effect system that owns the pool.
#pragma once

#include "engine/Core/ObjectPool.h"
#include "engine/Core/Ref.h"
#include "game/Core/Effect/EffectBase.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tessera::Core::Effect {

class EffectPool : public Engine::ObjectPool<EffectBase> {
public:
    EffectPool(Engine::Transform* parent, Engine::SceneObject* effectTemplate);

    // Whether a rent can give an effect: one is idle, or the template is there to copy.
    bool CanRent() const;

protected:
    EffectBase* CreateInstance() override;

private:
    Engine::Ref<Engine::SceneObject> _Template;
    Engine::Ref<Engine::Transform> _ParenTransform;
};

}  // namespace Tessera::Core::Effect
