// The idle hostage of the skin screen: held in its hanging pose, fidgeting between the two hanging idles.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Actor/HangingIdle.h"
#include "game/App/Game/Actor/Parameter.h"

namespace Tessera::App::Game::Actor {

class Provider;

class SkinController : public Engine::Behaviour {
    TESSERA_TYPE(SkinController);

public:
    void Start() override;

    const Parameter<int>& Caught() const { return caught_; }

private:
    void Bind();

    Engine::Ref<Provider> prov_;
    Parameter<int> caught_;
    float idleTimer_ = HangingIdle::FirstSec;
};

}  // namespace Tessera::App::Game::Actor
