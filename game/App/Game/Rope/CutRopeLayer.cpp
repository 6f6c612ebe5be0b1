#include "game/App/Game/Rope/CutRopeLayer.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/Joint.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(CutRopeLayer, _Layer);
TESSERA_CONTENT_NAME(CutRopeLayer, "App.Game.Rope.CutRopeLayer");

namespace {

void SetLayerRecursively(Engine::SceneObject* object, int layer) {
    object->SetLayer(layer);
    for (std::size_t i = 0; i < object->ChildCount(); ++i) SetLayerRecursively(object->Child(i), layer);
}

}  // namespace

void CutRopeLayer::Notification() {
    // Another rope still holds the object: it keeps its layer until that one is cut too.
    if (GetComponent<Engine::Joint>()) return;
    SetLayerRecursively(Object(), _Layer);
}

}  // namespace Tessera::App::Game::Rope
