/*
 * Exposes a designer's attribute list as a single mask.
 */
#include "game/App/Game/Collision/Attribute.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Game/Collision/AttrUtil.h"

namespace Tessera::App::Game::Collision {

// The names follow the enum's values from 0 to 16, so a new attribute needs its name at the
// matching place.
TESSERA_ENUM(Collision::Attr, "None", "Glide", "Wall", "Dead", "Explosion", "Foods", "DamageS", "Footstep", "Rope",
             "DamageM", "ForeWall", "Water", "Burn", "Decoy", "DamageL", "BodyS", "BodyM");
TESSERA_REGISTER(Attribute, _Attrs);
TESSERA_CONTENT_NAME(Attribute, "App.Game.Collision.Attribute");

int Attribute::Attr() const { return AttrUtil::Get(_Attrs); }

}  // namespace Tessera::App::Game::Collision
