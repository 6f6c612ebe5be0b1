// The stage's effect pools, by effect type.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/App/Manager/EffectType.h"
#include "game/Core/Effect/EffectSystem.h"

namespace Tessera::App::Manager {

class EffectManager : public Core::Effect::EffectSystem {
    TESSERA_TYPE(EffectManager);

public:
    // The running effect system viewed as the game's manager; null when the scene holds none.
    static EffectManager* Instance();

    // The pool index form stays callable beside the typed one.
    using EffectSystem::Activate;

    Engine::SceneObject* Activate(EffectType type, const Engine::Vector3& wpos, const Engine::Quaternion& rot,
                                  Engine::Transform* parent = nullptr) {
        return EffectSystem::Activate(static_cast<int>(type), wpos, rot, parent);
    }
};

}  // namespace Tessera::App::Manager
