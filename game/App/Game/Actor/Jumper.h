// Lets jump pads and jump points catch the actor's body and launch it.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Actor/IJumper.h"

namespace Tessera::App::Game::Actor {

class Provider;

class Jumper : public Engine::Behaviour, public IJumper {
    TESSERA_TYPE(Jumper);

public:
    void Awake() override;

    void Prepare(std::optional<Engine::Vector3> position) override;
    // Ignored unless the actor is free and alive.
    void Jump(const Engine::Vector3& power) override;
    void Cancel() override;
    int Attr() const override;

private:
    Engine::Ref<Provider> prov_;
};

}  // namespace Tessera::App::Game::Actor
