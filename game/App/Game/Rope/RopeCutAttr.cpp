/*
 * Registers the component with its Attr field, naming the enum's values in order: None, Detach.
 */
#include "game/App/Game/Rope/RopeCutAttr.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Game::Rope {

TESSERA_ENUM(RopeCutAttr::AttrType, "None", "Detach");
TESSERA_REGISTER(RopeCutAttr, Attr);
TESSERA_CONTENT_NAME(RopeCutAttr, "App.Game.Rope.RopeCutAttr");

}  // namespace Tessera::App::Game::Rope
