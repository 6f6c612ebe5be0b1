/*
 * Plays the decide sound and asks the scene manager for the configured scene when the button on
 * the same object is clicked. Without a button it does nothing.
 */
#include "game/App/Scene/Changer.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Button.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/SoundManager.h"
#include "game/Utility/ClickInterval.h"

namespace Tessera::App::Scene {

TESSERA_REGISTER(Changer, _Name, _IsSingle);
TESSERA_CONTENT_NAME(Changer, "App.Scene.Changer");
TESSERA_FILE_FIELD(Changer, "_Name", Scene);

void Changer::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) return;
    // The name and flag are copied here, so later changes to the fields do not reach the handler.
    button->OnClickAsObservable()
        .ThrottleFirst(Utility::ClickInterval)
        .Subscribe([name = _Name, single = _IsSingle](Engine::Unit) {
            if (Manager::SoundManager* sound = Manager::SoundManager::Instance())
                sound->PlaySe(Manager::SoundManager::Se::Decide);
            if (Manager::SceneManager* m = Manager::SceneManager::Instance()) m->Change(name, single);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Scene
