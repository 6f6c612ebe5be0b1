// A surface the hostage can stand on, with its attribute and an optional friction of its own.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Collision/Attr.h"
#include "game/App/Game/Collision/IAttribute.h"

namespace Tessera::App::Game::Collision {

class Ground : public Engine::Behaviour, public IAttribute {
    TESSERA_TYPE(Ground);

public:
    void Start() override;
    int Attr() const override;

private:
    Collision::Attr _Attr = Collision::Attr::None;
    bool _IsDynamicFriction = false;
    float _DynamicFriction = 0;
};

}  // namespace Tessera::App::Game::Collision
