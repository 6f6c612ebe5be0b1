/*
 * Start finds the cut source at or below the rope object and deactivates the hint's own object at
 * the first cut. Apart from that, animation events arrive by name, and the one name handled here
 * clears the trail.
 */
#include "game/App/Game/Gimmick/Tutorial.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/TrailRenderer.h"
#include "game/App/Game/Rope/ICut.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(Tutorial, _Rope);
TESSERA_CONTENT_NAME(Tutorial, "App.Game.Gimmick.Tutorial");

void Tutorial::Start() {
    Rope::ICut* rope = _Rope ? _Rope->GetComponentInChildren<Rope::ICut>(true) : nullptr;
    // With no rope to listen to, the hint stays up.
    if (!rope) return;
    Engine::Ref<Engine::SceneObject> self = Object();
    rope->OnCutObservable()
        .First()
        .Subscribe([self](Engine::SceneObject*) {
            if (self) self->SetActive(false);
        })
        .AddTo(Object());
}

void Tutorial::OnReset() {
    if (auto* trail = GetComponentInChildren<Engine::TrailRenderer>(true)) trail->Clear();
}

void Tutorial::SendEvent(const std::string& name, const Engine::AnimationEventArg&) {
    if (name == "OnReset") OnReset();
}

}  // namespace Tessera::App::Game::Gimmick
