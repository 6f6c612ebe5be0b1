#include "game/App/Game/Actor/SkinChanger.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/Data/DataAvatar.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(SkinChanger, _DataAvatar);
TESSERA_CONTENT_NAME(SkinChanger, "App.Game.Actor.SkinChanger");

void SkinChanger::Start() {}

}  // namespace Tessera::App::Game::Actor
