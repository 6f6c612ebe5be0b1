/*
 * Launches a jumper the moment it enters the trigger, with no hold or delay.
 */
#include "game/App/Game/Collision/JumpPoint.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsStreams.h"
#include "game/App/Game/Actor/IJumper.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER(JumpPoint, _Power);
TESSERA_CONTENT_NAME(JumpPoint, "App.Game.Collision.JumpPoint");

void JumpPoint::Start() {
    Engine::Ref<JumpPoint> me = this;
    Engine::OnTriggerEnterAsObservable(Object())
        .Subscribe([me](Engine::Collider* other) {
            // The search includes parents, so a collider on a child part still finds its jumper;
            // anything else is ignored.
            Actor::IJumper* jumper = other ? other->GetComponentInParent<Actor::IJumper>() : nullptr;
            if (!me || !jumper) return;
            // Prepare comes before Jump and receives the spot's position, read at the moment of
            // entry.
            jumper->Prepare(me->GetTransform().Position());
            jumper->Jump(me->_Power);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Collision
