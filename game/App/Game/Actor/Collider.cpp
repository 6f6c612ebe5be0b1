/*
 * Decides from physics contacts whether the actor stands on something. Contacts from above set the
 * grounded flag and collect in `floors_`; when the last of them ends, a probe downwards decides
 * whether the actor is really in the air. Awake wires these handlers, and also keeps the
 * provider's list of touched trigger zones and switches the body's box off at death. The grounded
 * flag and action status live in the provider, where other components read them.
 */
#include "game/App/Game/Actor/Collider.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsStreams.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/GroundProbe.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/IAttribute.h"
#include "game/App/Layer.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Collider);
TESSERA_CONTENT_NAME(Collider, "App.Game.Actor.Collider");

namespace {

// One contact is enough if its normal lies less than 60 degrees from straight up (cosine above
// 0.5): a 45 degree slope gives about 0.71 and counts, a wall gives 0 and does not. With no
// contacts the answer is no.
bool FromAbove(const Engine::Collision& c) {
    for (int i = 0; i < c.contactCount; ++i)
        if (glm::dot(c.GetContact(i).normal, Engine::Math::Up) > 0.5f) return true;
    return false;
}

// Also drops entries that are gone: a collider destroyed in between may no longer match its handle.
template <class T>
void Remove(std::vector<Engine::Ref<T>>& list, T* item) {
    const Engine::Ref<T> ref(item);
    std::erase_if(list, [&ref](const Engine::Ref<T>& r) { return !r || r == ref; });
}

template <class T>
bool Contains(const std::vector<Engine::Ref<T>>& list, T* item) {
    return std::find(list.begin(), list.end(), Engine::Ref<T>(item)) != list.end();
}

}  // namespace

void Collider::Awake() {
    prov_ = GetComponent<Provider>();
    Provider* prov = prov_.Get();
    if (!prov) return;
    groundMask_ = Layer::Exclusive(Layer::IgnoreHuman);
    landMask_ = Collision::AttrUtil::Not({Collision::Attr::Glide});
    Engine::SceneObject* self = Object();
    Engine::Ref<Collider> me = this;
    Engine::Ref<Provider> p = prov;

    // Stay events are needed as well: a contact refused on entry, for instance while the actor
    // still rises, is tested again as long as it lasts.
    Engine::Merge(Engine::OnCollisionEnterAsObservable(self), Engine::OnCollisionStayAsObservable(self))
        .Subscribe([me](const Engine::Collision& c) {
            if (me) me->OnContact(c);
        })
        .AddTo(self);
    Engine::OnCollisionEnterAsObservable(self)
        .Subscribe([me](const Engine::Collision& c) {
            if (me) me->OnContactStart(c);
        })
        .AddTo(self);
    Engine::OnCollisionExitAsObservable(self)
        .Subscribe([me](const Engine::Collision& c) {
            if (me) me->OnContactEnd(c);
        })
        .AddTo(self);
    prov->OnActionStatusObservable()
        .Where([](ActionStatus s) { return s == ActionStatus::Warp; })
        .Subscribe([me](ActionStatus) {
            // A warp leaves the old floors behind. One left in the list would keep it from running
            // empty, and OnContactEnd would then miss the next fall.
            if (me) me->floors_.clear();
        })
        .AddTo(self);
    prov->OnStatusObservable()
        .Where([](Status s) { return s == Status::Dead; })
        .Subscribe([p](Status) {
            if (Engine::BoxCollider* box = p ? p->Collider() : nullptr) box->SetEnabled(false);
        })
        .AddTo(self);
    Engine::OnTriggerEnterAsObservable(self)
        .Subscribe([p](Engine::Collider* zone) {
            // A zone is listed once, however often its enter event arrives.
            if (p && zone && !Contains(p->ContactTriggerColliders(), zone))
                p->ContactTriggerColliders().push_back(zone);
        })
        .AddTo(self);
    Engine::OnTriggerExitAsObservable(self)
        .Subscribe([p](Engine::Collider* zone) {
            if (p && zone) Remove(p->ContactTriggerColliders(), zone);
        })
        .AddTo(self);
}

void Collider::OnContact(const Engine::Collision& c) {
    Provider* prov = prov_.Get();
    if (!prov || prov->IsGrounded() || !FromAbove(c)) return;
    const Engine::RigidBody* rb = prov->Rigid();
    // At an upward speed of 1 or more the actor is still taking off, so the touch is no landing;
    // at 0.9, or when falling, it can be.
    if (rb && rb->Velocity().y >= 1) return;
    // A surface marked as glide only (or with no attribute at all) is slid along, never stood on.
    const auto* attribute = c.collider ? c.collider->GetComponentInParent<Collision::IAttribute>() : nullptr;
    // A collider with no IAttribute on itself or its parents skips this test and counts as floor.
    if (attribute && !Collision::AttrUtil::Check(attribute->Attr(), landMask_)) return;
    prov->SetIsGrounded(true);
    // Only a fall turns into Ground; an actor in another status becomes grounded but keeps that
    // status.
    if (prov->GetActionStatus() == ActionStatus::Air) prov->SetActionStatus(ActionStatus::Ground);
}

void Collider::OnContactStart(const Engine::Collision& c) {
    // Recorded without the speed and glide tests of OnContact, so the list may hold surfaces that
    // did not ground the actor.
    if (c.collider && !Contains(floors_, c.collider) && FromAbove(c)) floors_.push_back(c.collider);
}

void Collider::OnContactEnd(const Engine::Collision& c) {
    Remove(floors_, c.collider);
    Provider* prov = prov_.Get();
    // Leaving one of several floors changes nothing; only the end of the last one can start a
    // fall.
    if (!prov || !floors_.empty() || !prov->IsGrounded() || !prov->IsPlayable()) return;
    // Contact can break for a moment on a bump or a seam while the ground is still close. Below
    // GroundLossDistance the actor stays grounded; at that distance or more, or with no ground
    // found, it falls.
    if (auto below = GroundProbe::Below(*prov, groundMask_, Engine::Physics::Infinity);
        below && *below < GroundLossDistance)
        return;
    // Cleared before the status changes, so observers of Air already see it, and OnContact can
    // ground the actor again.
    prov->SetIsGrounded(false);
    prov->SetActionStatus(ActionStatus::Air);
}

}  // namespace Tessera::App::Game::Actor
