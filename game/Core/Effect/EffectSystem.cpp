#include "game/Core/Effect/EffectSystem.h"

#include <string>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "game/Core/Effect/EffectBase.h"
#include "game/Core/Effect/EffectPool.h"

namespace Tessera::Core::Effect {

TESSERA_REGISTER(EffectSystem::PoolData, Template, Num);
TESSERA_REGISTER(EffectSystem, _Templates);
TESSERA_CONTENT_NAME(EffectSystem, "Core.Effect.EffectSystem");

EffectSystem::EffectSystem() = default;
EffectSystem::~EffectSystem() = default;

void EffectSystem::Awake() {
    if (!CheckSingleton()) return;
    for (const PoolData& data : _Templates) {
        Engine::SceneObject* t = data.Template.Get();
        if (!t || !t->GetComponent<EffectBase>())
            Engine::Log::Error("effect pool " + std::to_string(_Pooler.size()) + " of '" + Object()->Path() +
                               "' has no template with an effect on its root");
        auto pool = std::make_unique<EffectPool>(&GetTransform(), t);
        // Everything a stage plays is made now, so that playing it later instantiates nothing.
        if (pool->CanRent()) pool->Preload(data.Num);
        _Pooler.push_back(std::move(pool));
    }
}

void EffectSystem::OnDestroy() {
    for (auto& pool : _Pooler) pool->Dispose();
    _Pooler.clear();
    Singleton::OnDestroy();
}

EffectPool* EffectSystem::Pool(int type) const {
    if (type < 0 || type >= static_cast<int>(_Pooler.size())) return nullptr;
    return _Pooler[static_cast<std::size_t>(type)].get();
}

Engine::SceneObject* EffectSystem::Activate(int type, const Engine::Vector3& wpos, const Engine::Quaternion& rot,
                                            Engine::Transform* parent) {
    EffectPool* pool = Pool(type);
    if (!pool || !pool->CanRent()) return nullptr;
    EffectBase* effect = pool->Rent();
    if (!effect) return nullptr;
    Engine::Transform& t = effect->GetTransform();
    // Callers that mean "no turn" may pass an all-zero value, which is no rotation at all: take it as none.
    const bool noTurn = glm::dot(rot, rot) < 1e-12f;
    t.SetPositionAndRotation(wpos, noTurn ? Engine::Math::Identity : rot);
    if (parent) effect->Object()->SetParent(parent->Object(), true);
    // Looked up again when the effect ends: the manager, or its pools, may be gone by then.
    Engine::Ref<EffectSystem> me = this;
    Engine::Ref<EffectBase> handle = effect;
    effect->SetOnFinished([me, handle, type] {
        EffectBase* e = handle.Get();
        if (!me || !e) return;
        e->Object()->SetParent(me->Object(), true);
        if (EffectPool* p = me->Pool(type)) p->Return(e);
    });
    return effect->Object();
}

}  // namespace Tessera::Core::Effect
