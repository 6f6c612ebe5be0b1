// A jump pad: catches a body of an accepted size that enters its trigger, squashes, and launches it; a
// footstep hit breaks it.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Collision/Attr.h"
#include "game/App/Game/Collision/IHit.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace Tessera::App::Game::Actor {
class IJumper;
}

namespace Tessera::App::Game::Collision {

class Jumper : public Engine::Behaviour, public IHit {
    TESSERA_TYPE(Jumper);

public:
    // A launch power for bodies entering along a direction.
    struct WayData {
        TESSERA_TYPE(WayData);
        Engine::Vector3 Dir{0, 0, 0};
        Engine::Vector3 Power{0, 0, 0};
    };

    void Start() override;
    void OnHit(const HitParam& hit) override;

    bool IsHolding(const Actor::IJumper* jumper) const;
    // The power for a body entering with this forward vector.
    Engine::Vector3 PowerFor(const Engine::Vector3& forward) const;

private:
    void OnEnter(Engine::Collider& other);

    Engine::Vector3 _Power{0, 0, 0};
    std::vector<WayData> _WayDatas;
    Engine::Ref<Engine::SceneObject> _Mesh;
    Engine::Ref<Engine::SceneObject> _Root;
    Engine::Ref<Engine::SceneObject> _Break;
    std::vector<Attr> _TargetAttrs;
    std::vector<Attr> _ResistanceAttrs;
    std::vector<Engine::Ref<Actor::IJumper>> _Jumpers;

    bool isAnimating_ = false;
};

}  // namespace Tessera::App::Game::Collision
