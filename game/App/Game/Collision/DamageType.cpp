/*
 * Registers the damage kinds by name, in value order from 0.
 */
#include "game/App/Game/Collision/DamageType.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Game::Collision {

TESSERA_ENUM(DamageType, "Contact", "Death", "Head", "Explosion", "Burn");

}  // namespace Tessera::App::Game::Collision
