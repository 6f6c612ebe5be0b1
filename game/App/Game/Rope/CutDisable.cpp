/*
 * Subscribes at start to the rope's cut events and switches its own object off at the first one.
 */
#include "game/App/Game/Rope/CutDisable.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/Game/Rope/ICut.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutDisable, _Rope);
TESSERA_CONTENT_NAME(CutDisable, "App.Game.Rope.CutDisable");

void CutDisable::Start() {
    Engine::SceneObject* rope = _Rope.Get();
    ICut* cut = rope ? rope->GetComponent<ICut>() : nullptr;
    // The ICut must sit on the rope object itself; without it this object stays active.
    if (!cut) return;
    Engine::Ref<Engine::SceneObject> object = Object();
    cut->OnCutObservable()
        .First()
        .Subscribe([object](Engine::SceneObject*) {
            if (object) object->SetActive(false);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Rope
