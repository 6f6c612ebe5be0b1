#include "game/App/Scene/Changer.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Button.h"
#include "game/App/Manager/SceneManager.h"
#include "game/Utility/ClickInterval.h"

namespace Tessera::App::Scene {

TESSERA_REGISTER(Changer, _Name, _IsSingle);
TESSERA_CONTENT_NAME(Changer, "App.Scene.Changer");
TESSERA_FILE_FIELD(Changer, "_Name", Scene);

void Changer::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClickAsObservable()
        .ThrottleFirst(Utility::ClickInterval)
        .Subscribe([name = _Name, single = _IsSingle](Engine::Unit) {
            // The decide sound plays here once the game has a sound manager.
            if (Manager::SceneManager* m = Manager::SceneManager::Instance()) m->Change(name, single);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Scene
