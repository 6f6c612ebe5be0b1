// When the last rope holding this object is cut, moves the object and everything below it to another layer.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Tessera::App::Game::Rope {

class CutRopeLayer : public Engine::Behaviour, public ICutRope {
    TESSERA_TYPE(CutRopeLayer);

public:
    void Notification() override;

private:
    int _Layer = 0;
};

}  // namespace Tessera::App::Game::Rope
