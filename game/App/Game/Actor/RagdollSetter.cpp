#include "game/App/Game/Actor/RagdollSetter.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Provider.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(RagdollSetter, _Status, _DisableJoints);
TESSERA_CONTENT_NAME(RagdollSetter, "App.Game.Actor.RagdollSetter");

void RagdollSetter::Start() {
    // Skins carry their own setter (its bones belong to the skin), so the hub may be an ancestor.
    Provider* prov = GetComponentInParent<Provider>();
    if (!prov) return;
    Engine::Ref<RagdollSetter> me = this;
    Engine::Ref<Provider> hub = prov;
    prov->OnStatusObservable()
        .Where([me, hub](Status s) { return s == Status::Dead && me && hub && hub->GetActionStatus() == me->_Status; })
        .First()
        .Subscribe([me](Status) {
            for (auto& joint : me->_DisableJoints)
                if (joint) joint->SetActive(false);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Actor
