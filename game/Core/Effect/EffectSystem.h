// Pools of preloaded effect objects, one per effect type: playing an effect during a stage instantiates
// nothing, and an effect goes back to its pool once all of its particles have died.
#pragma once

#include <memory>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/Core/Singleton.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tessera::Core::Effect {

class EffectPool;

class EffectSystem : public Singleton<EffectSystem> {
    TESSERA_TYPE(EffectSystem);

public:
    struct PoolData {
        TESSERA_TYPE(PoolData);
        Engine::Ref<Engine::SceneObject> Template;
        int Num = 1;
    };

    EffectSystem();
    ~EffectSystem() override;

    void Awake() override;
    void OnDestroy() override;

    // The effect's object placed at `wpos` and `rot` (under `parent` when given), or null for a type
    // outside the pools.
    Engine::SceneObject* Activate(int type, const Engine::Vector3& wpos, const Engine::Quaternion& rot,
                                  Engine::Transform* parent = nullptr);

    // The pool of one effect type, or null outside the pools.
    EffectPool* Pool(int type) const;
    int PoolCount() const { return static_cast<int>(_Pooler.size()); }

protected:
    std::vector<PoolData> _Templates;
    std::vector<std::unique_ptr<EffectPool>> _Pooler;
};

}  // namespace Tessera::Core::Effect
