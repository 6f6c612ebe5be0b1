// Passes the news of a cut rope on to another object.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Tessera::App::Game::Rope {

class CutRopeRelay : public Engine::Behaviour, public ICutRope {
    TESSERA_TYPE(CutRopeRelay);

public:
    void Notification() override;

private:
    Engine::Ref<Engine::SceneObject> _Target;
};

}  // namespace Tessera::App::Game::Rope
