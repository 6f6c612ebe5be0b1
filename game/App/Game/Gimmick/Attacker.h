// Base of every hitter: a collider entering its trigger is handed the hitter's hit record through the
// receiver found for it, unless it belongs to an actor of the hitter's own kind.
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "game/App/Game/Actor/Identifier.h"

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Collision {
struct HitParam;
}

namespace Tessera::App::Game::Gimmick {

class Attacker : public Engine::Behaviour {
    TESSERA_TYPE(Attacker);

public:
    Attacker();
    ~Attacker() override;

    // Derived hitters build `_Param` first, then run this wiring.
    void Start() override;

    Actor::Identifier OwnerId() const { return ownerId_; }
    void SetOwnerId(Actor::Identifier id) { ownerId_ = id; }
    // The outcome of the latest hit, for subscribers of the hit stream.
    bool IsKilled() const { return _IsKilled; }
    const std::shared_ptr<Collision::HitParam>& Param() const { return _Param; }
    // Each struck collider, after its receiver was handed the record.
    Engine::Observable<Engine::Collider*> OnHitObservable() const { return _HitStream.AsObservable(); }

protected:
    // Just before the record is delivered; a hitter may change the record for this victim.
    virtual void OnHit(Engine::Collider& collider);
    void Hit(Engine::Collider& collider);
    // The mask of an attribute component on this object, 0 without one.
    int OwnAttr() const;

    Engine::Ref<Engine::Collider> _Collider;
    std::shared_ptr<Collision::HitParam> _Param;

private:
    Actor::Identifier ownerId_ = Actor::Identifier::Invalid;
    bool _IsKilled = false;
    Engine::Subject<Engine::Collider*> _HitStream;
};

}  // namespace Tessera::App::Game::Gimmick
