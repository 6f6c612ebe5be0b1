// Carries the actor through a warp: a walk to the entrance, into it, out of the exit, and back to walking.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Actor/IWarp.h"

namespace Tessera::App::Game::Actor {

class Warper : public Engine::Behaviour, public IWarp {
    TESSERA_TYPE(Warper);

public:
    void Start(const WarpParam& param) override;
    using Engine::Behaviour::Start;

private:
    void Enter(const WarpParam& param);
};

}  // namespace Tessera::App::Game::Actor
