/*
 * Reads the world position once at start and writes it back on every late update, after the
 * regular updates have run. Rotation and scale are left free to change.
 */
#include "game/App/Game/PositionFixer.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/React/Streams.h"

namespace Tessera::App::Game {

TESSERA_REGISTER(PositionFixer);
TESSERA_CONTENT_NAME(PositionFixer, "App.Game.PositionFixer");

void PositionFixer::Start() {
    const Engine::Vector3 fixed = GetTransform().Position();
    Engine::Ref<Engine::Transform> t = &GetTransform();
    Engine::EveryLateUpdate()
        .Subscribe([t, fixed](long) {
            if (t) t->SetPosition(fixed);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game
