/*
 * Searches from the struck collider's object up through its parents for a receiver.
 */
#include "game/App/Game/Collision/IHit.h"

#include "engine/Physics/Collider.h"

namespace Tessera::App::Game::Collision {

IHit* IHit::Find(const Engine::Collider& collider) { return collider.GetComponentInParent<IHit>(); }

}  // namespace Tessera::App::Game::Collision
