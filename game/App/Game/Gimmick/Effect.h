// A zone that plays an effect the first time a living actor enters it.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Gimmick/ActionBase.h"
#include "game/App/Manager/EffectType.h"

namespace Engine {
class Transform;
}

namespace Tessera::App::Game::Gimmick {

class Effect : public ActionBase {
    TESSERA_TYPE(Effect);

public:
    void Start() override;

private:
    Manager::EffectType _EffectType = Manager::EffectType::Spray;
    Engine::Ref<Engine::Transform> _Target;
};

}  // namespace Tessera::App::Game::Gimmick
