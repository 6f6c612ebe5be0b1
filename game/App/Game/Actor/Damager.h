// Takes the hits an actor receives, decides whether and how they kill, and on death hands the body to its
// ragdoll with the reaction of the damage kind (thrown, head snapped, skin burnt).
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Collision/DamageType.h"
#include "game/App/Game/Collision/IHit.h"

namespace Engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace Engine

namespace Tessera::App::Game::Actor {

class Provider;

class Damager : public Engine::Behaviour, public Collision::IHit {
    TESSERA_TYPE(Damager);

public:
    void OnHit(const Collision::HitParam& param) override;
    void Awake() override;
    // Whether a hit may apply at all.
    virtual bool IsValidDamage(const Collision::HitParam& param);

    Collision::DamageType DamageType() const { return _DamageType; }
    const Engine::Vector3& DamageForce() const { return _DamageForce; }
    Engine::Transform* DamageTrans() const { return _DamageTrans.Get(); }
    const std::vector<Engine::Ref<Engine::RigidBody>>& RagdollRigids() const { return ragdollRigids_; }
    const std::vector<Engine::Ref<Engine::Collider>>& RagdollColliders() const { return ragdollColliders_; }

protected:
    Engine::Ref<Provider> _Prov;
    Collision::DamageType _DamageType = Collision::DamageType::Contact;
    Engine::Vector3 _DamageForce{0, 0, 0};
    Engine::Ref<Engine::Transform> _DamageTrans;

private:
    void CollectRagdoll();
    void SetRagdoll(bool on);
    void Burn();

    std::vector<Engine::Ref<Engine::RigidBody>> ragdollRigids_;
    std::vector<Engine::Ref<Engine::Collider>> ragdollColliders_;
};

}  // namespace Tessera::App::Game::Actor
