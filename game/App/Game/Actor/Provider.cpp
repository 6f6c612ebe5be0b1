/*
 * Gathers the actor's body, collider, animator and skin changer in Awake, then keeps the animator
 * handle pointing into the current skin by listening for skin changes. The skin event comes from
 * the skin changer when there is one and from a silent stream otherwise, so subscribers need no
 * null check. The rest gives the enums their text names and sorts the kinds of actor into body
 * sizes.
 */
#include "game/App/Game/Actor/Provider.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/JointName.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/SkinChanger.h"
#include "game/App/Game/Collision/AttrUtil.h"

namespace Tessera::App::Game::Actor {

TESSERA_ENUM_VALUES(Actor::Identifier, {"Invalid", -1}, {"Human", 0}, {"Mafia", 1}, {"Bear", 2}, {"Crocodile", 3},
                    {"Dog", 4}, {"Tiger", 5}, {"Gorilla", 6});
TESSERA_ENUM(Status, "Init", "Caught", "Fine", "Dead");
TESSERA_ENUM(ActionStatus, "Caught", "Air", "Ground", "Move", "Jump", "Gimmick", "Warp", "Attack", "AttackEnd", "Follow");
TESSERA_REGISTER(Provider, _Identifier);
TESSERA_CONTENT_NAME(Provider, "App.Game.Actor.Provider");

void Provider::Awake() {
    rigid_ = GetComponent<Engine::RigidBody>();
    collider_ = GetComponent<Engine::BoxCollider>();
    anim_ = GetComponentInChildren<Engine::Animator>();
    // Has to be set before the OnChangedSkinObservable call below, which reads it; otherwise this
    // object would subscribe to the silent stream and miss each skin change.
    _SkinChanger = GetComponent<SkinChanger>();
    Engine::Ref<Provider> me = this;
    OnChangedSkinObservable()
        .Subscribe([me](Engine::Unit) {
            if (!me) return;
            Engine::SceneObject* root = JointSetter::GetJoint(me->Object(), JointName::Root);
            me->anim_ = root ? root->GetComponentInChildren<Engine::Animator>(true) : nullptr;
        })
        .AddTo(Object());
}

// Out of line: a handle can only be made from a complete type, and the header keeps these declared only.
void Provider::SetRigid(Engine::RigidBody* v) { rigid_ = v; }
void Provider::SetCollider(Engine::BoxCollider* v) { collider_ = v; }
void Provider::SetAnim(Engine::Animator* v) { anim_ = v; }

// The source is picked at the moment of the call. Whoever asks before Awake has run gets the
// silent stream and stays on it.
Engine::Observable<Engine::Unit> Provider::OnChangedSkinObservable() const {
    if (SkinChanger* changer = _SkinChanger.Get()) return changer->OnChangeObservable();
    return _DummyStream.AsObservable();
}

// Dog shares the small size with the two human kinds, so a Dog gives the BodyS bit and a Bear the
// BodyM bit. Invalid falls to 0, which matches nothing when masked.
int Provider::BodySizeAttr() const {
    using Collision::Attr;
    switch (_Identifier) {
    case Actor::Identifier::Human:
    case Actor::Identifier::Mafia:
    case Actor::Identifier::Dog: return Collision::AttrUtil::Bit(Attr::BodyS);
    case Actor::Identifier::Bear:
    case Actor::Identifier::Crocodile:
    case Actor::Identifier::Tiger:
    case Actor::Identifier::Gorilla: return Collision::AttrUtil::Bit(Attr::BodyM);
    default: return 0;
    }
}

}  // namespace Tessera::App::Game::Actor
