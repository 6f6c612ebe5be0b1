// A zone that sends every actor entering it walking to a target; with `_IsRange` the walk holds only while
// the walker stays inside the zone.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Gimmick/ActionBase.h"

namespace Engine {
class Transform;
}

namespace Tessera::App::Game::Gimmick {

class Move : public ActionBase {
    TESSERA_TYPE(Move);

public:
    void Start() override;

private:
    bool _IsRange = false;
    Engine::Ref<Engine::Transform> _Target;
};

}  // namespace Tessera::App::Game::Gimmick
