/*
 * Sets the stage picture as main texture on every material of the renderer, once at Start, so a
 * stage picked later does not show here.
 */
#include "game/App/Game/BgChanger.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "game/App/Manager/ResourceManager.h"

namespace Tessera::App::Game {

TESSERA_REGISTER(BgChanger);
TESSERA_CONTENT_NAME(BgChanger, "App.Game.BgChanger");

void BgChanger::Start() {
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    Manager::ResourceManager* resources = Manager::ResourceManager::Instance();
    // Either the manager or its picture may be missing; both cases end as a null texture.
    Engine::Texture* texture = resources ? resources->GetStageTex() : nullptr;
    // Without a catalogue or picture the designer's own material stays.
    if (!renderer || !texture) return;
    for (Engine::Material* material : renderer->GetMaterials()) material->SetTexture(MainTex, texture);
}

}  // namespace Tessera::App::Game
