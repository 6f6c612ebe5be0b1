/*
 * Listens to the hits the base class reports, drops those without a living provider and takes just
 * the first that remains. That hit activates the chosen effect through the effect manager, and
 * later ones are ignored.
 */
#include "game/App/Game/Gimmick/Effect.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/EffectManager.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER_DERIVED(Effect, ActionBase, _EffectType, _Target);
TESSERA_CONTENT_NAME(Effect, "App.Game.Gimmick.Effect");

void Effect::Start() {
    ActionBase::Start();
    Engine::Ref<Effect> me = this;
    OnHitObservable()
        .Where([](const HitData& hit) { return hit.Prov && hit.Prov->IsAlive(); })
        .First()
        .Subscribe([me](const HitData&) {
            if (!me) return;
            // Without a target the effect appears at the zone's own position and rotation.
            Engine::Transform* at = me->_Target ? me->_Target.Get() : &me->GetTransform();
            if (auto* effects = Manager::EffectManager::Instance())
                effects->Activate(me->_EffectType, at->Position(), at->Rotation());
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Gimmick
