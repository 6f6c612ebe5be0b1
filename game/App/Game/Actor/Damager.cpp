/*
 * Turns hits into deaths and deaths into body reactions. OnHit records the kind, force and source
 * of a hit and sets vitality to 0 for a deadly one; Controller answers with the Dead status, and
 * the handlers wired in Awake read the recorded values back. The bodies and colliders below the
 * skin's root are held still until then, released on death, and collected again whenever the skin
 * changes.
 */
#include "game/App/Game/Actor/Damager.h"

#include <memory>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "engine/Render/Material.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/App/Game/Actor/Identifier.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Manager/ResourceManager.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Damager);
TESSERA_CONTENT_NAME(Damager, "App.Game.Actor.Damager");

using Kind = Collision::DamageType;

// Accepts every hit; a derived class can override it to refuse some, and OnHit then leaves the
// recorded damage and the vitality untouched.
bool Damager::IsValidDamage(const Collision::HitParam&) {
    return true;
}

void Damager::OnHit(const Collision::HitParam& param) {
    Provider* prov = _Prov.Get();
    if (!prov || !IsValidDamage(param)) return;
    // The source, kind and force are stored before vitality is set, because setting it can run the
    // death handlers at once, and they read these fields.
    _DamageTrans = param.DamageTrans;
    switch (param.Type) {
        case Kind::Explosion:
            _DamageType = Kind::Explosion;
            _DamageForce = param.Power;
            // Scales the blast for this one identifier: a power of (0, 100, 0) with a rate of 2 is
            // stored as (0, 200, 0).
            if (prov->Identifier() == Identifier::Mafia) _DamageForce *= param.PowerOnMafiaRate;
            prov->_VitalityStream().SetValue(0);
            break;
        case Kind::Head:
            _DamageType = Kind::Head;
            prov->_VitalityStream().SetValue(0);
            break;
        case Kind::Death:
            // Without the Burn attribute the kind is left as it was. If that is still the initial
            // Contact, the actor gets the plain ragdoll death with no extra reaction.
            if (Collision::AttrUtil::Check(param.Attr, Collision::AttrUtil::Bit(Collision::Attr::Burn)))
                _DamageType = Kind::Burn;
            prov->_VitalityStream().SetValue(0);
            break;
        // These two kinds take no vitality. Burning to death arrives as Death with the Burn
        // attribute.
        case Kind::Contact:
        case Kind::Burn:
            break;
    }
}

void Damager::Awake() {
    _Prov = GetComponent<Provider>();
    Provider* prov = _Prov.Get();
    if (!prov) return;
    Engine::SceneObject* self = Object();
    Engine::Ref<Damager> me = this;
    auto dead = prov->OnStatusObservable().Where([](Status s) { return s == Status::Dead; });
    // Narrows the death stream to one damage kind. The filter also tests that the damager still
    // exists, which is why the head and explosion handlers use it without a test of their own.
    auto deadBy = [me, dead](Kind type) {
        return dead.Where([me, type](Status) { return me && me->_DamageType == type; });
    };

    deadBy(Kind::Head)
        .Subscribe([me](Status) {
            Engine::RigidBody* head = JointSetter::GetRigidbody(me->Object(), JointName::Head);
            if (!head) return;
            head->SetMass(2);
            Engine::Ref<Engine::RigidBody> h = head;
            // The torque is applied again at each physics step, since a force of this mode lasts
            // for one step. It goes on after death until the head body or the actor's object is
            // gone.
            Engine::EveryFixedUpdate()
                .Subscribe([h](long) {
                    if (h) h->AddTorque({-90, 0, 0}, Engine::ForceMode::Force);
                })
                .AddTo(me->Object());
        })
        .AddTo(self);

    deadBy(Kind::Explosion)
        .Subscribe([me](Status) {
            Provider* p = me->_Prov.Get();
            if (Engine::RigidBody* rb = p ? p->Rigid() : nullptr)
                rb->AddForce(me->_DamageForce, Engine::ForceMode::Force);
        })
        .AddTo(self);

    // A living actor is posed by its animator, so the bones start kinematic with their colliders
    // off. A new skin brings new bones, which need the same treatment.
    CollectRagdoll();
    SetRagdoll(false);
    prov->OnChangedSkinObservable()
        .Subscribe([me](Engine::Unit) {
            if (!me) return;
            me->CollectRagdoll();
            me->SetRagdoll(false);
        })
        .AddTo(self);

    dead.Subscribe([me](Status) {
            if (!me) return;
            Provider* p = me->_Prov.Get();
            if (Engine::RigidBody* rb = p ? p->Rigid() : nullptr) {
                // The speed from walking or falling is wiped first, so the forward push of 5
                // starts from rest whatever the actor was doing.
                rb->SetVelocity(Engine::Vector3(0));
                rb->SetAngularVelocity(Engine::Vector3(0));
                rb->AddForce(me->GetTransform().Forward() * 5.0f, Engine::ForceMode::Impulse);
            }
            // Again: bones that made their bodies after this damager's creation call count too.
            me->CollectRagdoll();
            me->SetRagdoll(true);
            Engine::Ref<Provider> pr = p;
            // The animator stays on for three frames after the bones are released, then goes off
            // so that it no longer poses them.
            Engine::TimerFrame(3)
                .Subscribe([pr](long) {
                    if (Engine::Animator* anim = pr ? pr->Anim() : nullptr) anim->SetEnabled(false);
                })
                .AddTo(me->Object());
        })
        .AddTo(self);

    deadBy(Kind::Burn)
        .Subscribe([me](Status) {
            if (me) me->Burn();
        })
        .AddTo(self);
}

// The lists are emptied before the root is looked up, so a skin without a root marker leaves them
// empty and SetRagdoll does nothing. Bones on inactive objects are collected too.
void Damager::CollectRagdoll() {
    ragdollRigids_.clear();
    ragdollColliders_.clear();
    Engine::SceneObject* root = JointSetter::GetJoint(Object(), JointName::Root);
    if (!root) return;
    for (Engine::RigidBody* rb : root->GetComponentsInChildren<Engine::RigidBody>(true))
        ragdollRigids_.emplace_back(rb);
    for (Engine::Collider* c : root->GetComponentsInChildren<Engine::Collider>(true)) ragdollColliders_.emplace_back(c);
}

void Damager::SetRagdoll(bool on) {
    // Bodies may have been destroyed since they were collected, for example with an old skin, so
    // dead references are skipped. Switching off makes each remaining body kinematic, with or
    // without a RagdollBone.
    for (auto& r : ragdollRigids_) {
        Engine::RigidBody* rb = r.Get();
        if (!rb) continue;
        // A ragdoll bone starts from the pose the animator gave it, not from where its body last was.
        if (auto* bone = on ? rb->GetComponent<Engine::RagdollBone>() : nullptr)
            bone->SetSimulated(true);
        else
            rb->SetIsKinematic(!on);
    }
    for (auto& c : ragdollColliders_)
        if (Engine::Collider* collider = c.Get()) collider->SetEnabled(on);
}

void Damager::Burn() {
    auto* skin = GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    auto* resources = Manager::ResourceManager::Instance();
    if (!skin || !resources) return;
    std::vector<Engine::Ref<Engine::Material>> materials;
    for (Engine::Material* m : skin->GetMaterials()) materials.emplace_back(m);
    // The burn spreads from whatever dealt the damage, or from the actor's own position if that
    // object is gone or was not given.
    Engine::Vector3 center = GetTransform().Position();
    if (Engine::Transform* hitter = _DamageTrans.Get()) center = hitter->Position();
    for (auto& m : materials) {
        m->SetShader(resources->ShaderBurnt);
        m->SetFloat("_Glossiness", 0);
        m->SetVector("_Center", Engine::Vector4(center, 0));
    }
    Engine::Ref<Engine::SkinnedMeshRenderer> renderer = skin;
    auto timer = std::make_shared<float>(0.0f);
    // The subscription is shared with its own callback so that the callback can end it.
    auto ticking = std::make_shared<Engine::Subscription>();
    *ticking = Engine::EveryUpdate().Subscribe([renderer, materials, timer, ticking](long) {
        *timer += Engine::Time::DeltaTime();
        // Time is added before the test, so the materials still receive the final value: at 0.99 s
        // a frame of 0.02 s writes 1.01 and then stops.
        const bool last = *timer >= 1;
        Engine::SkinnedMeshRenderer* r = renderer.Get();
        Engine::Transform* bone = r ? (r->RootBone() ? r->RootBone() : &r->GetTransform()) : nullptr;
        for (auto& m : materials) {
            if (!m) continue;
            // The bone keeps moving with the ragdoll, so its matrix is sent anew each frame.
            if (bone) m->SetMatrix("_LTWM", bone->LocalToWorld());
            m->SetFloat("_Timer", *timer);
        }
        if (last || !r) ticking->Dispose();
    });
    // Also ends the burn if the actor's object goes before the second is over.
    ticking->AddTo(Object());
}

}  // namespace Tessera::App::Game::Actor
