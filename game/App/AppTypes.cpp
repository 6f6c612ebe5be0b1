/*
 * Enters the game's managers, scene roots and message popup in the type registry under dotted
 * names. It runs once through the list without state of its own, and also marks one field as a
 * scene file and names the values of one enum.
 */
#include "game/App/AppTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/IdentificationManager.h"
#include "game/App/Manager/ResourceManager.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Presenter/MessagePopup.h"
#include "game/App/Scene/Base.h"
#include "game/App/Scene/Changer.h"
#include "game/App/Scene/Init.h"
#include "game/App/Scene/Stage.h"

namespace Tessera::App {

void Register(Engine::TypeRegistry& registry) {
    // The names leave out the outer namespace: Tessera::App::Scene::Init is registered as
    // `App.Scene.Init`.
    registry.Add<Manager::GameController>("App.Manager.GameController");
    registry.Add<Manager::ResourceManager>("App.Manager.ResourceManager");
    registry.Add<Manager::IdentificationManager>("App.Manager.IdentificationManager");
    registry.Add<Manager::SceneManager>("App.Manager.SceneManager");
    registry.Add<Manager::UIManager>("App.Manager.UIManager");
    registry.Add<Presenter::MessagePopup>("App.Presenter.MessagePopup");
    registry.Add<Scene::Base>("App.Scene.Base");
    registry.Add<Scene::Changer>("App.Scene.Changer");
    // Concerns the `_Name` field of Changer, the class added just above.
    registry.MarkFile<Scene::Changer>("_Name", Engine::FileKind::Scene);
    registry.Add<Scene::Init>("App.Scene.Init");
    registry.Add<Scene::Stage>("App.Scene.Stage");
    // These names come without numbers, so their order has to follow the order of the enum's
    // values.
    registry.AddEnum<Presenter::MessagePopup::ShowType>({"One", "Two"});
}

}  // namespace Tessera::App
