// Changes a body's rotation freezes and drag once a rope that held it is cut, unless another fixed joint
// still holds it (when `_IsCheckFixed` asks for that check).
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Rope/ICutRope.h"

namespace Tessera::App::Game::Gimmick {

class RigidbodyController : public Engine::Behaviour, public Rope::ICutRope {
    TESSERA_TYPE(RigidbodyController);

public:
    void Notification() override;

private:
    bool _IsCheckFixed = false;
    bool _IsFreezeRotation = false;
    bool _FreezeRotationX = false;
    bool _FreezeRotationY = false;
    bool _FreezeRotationZ = false;
    bool _IsDrag = false;
    float _Drag = 0;
    bool _IsAngularDrag = false;
    float _AngularDrag = 0;
};

}  // namespace Tessera::App::Game::Gimmick
