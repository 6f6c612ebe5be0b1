// The hit record a damaging object hands to what it touches. Hitters keep one and deliver the same record
// with every hit.
#pragma once

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/App/Game/Collision/DamageType.h"

namespace Engine {
class Transform;
}

namespace Tessera::App::Game::Collision {

struct HitParam {
    DamageType Type = DamageType::Contact;
    // World-space force for the victim (explosions).
    Engine::Vector3 Power{0, 0, 0};
    int Attr = 0;
    Engine::Ref<Engine::Transform> DamageTrans;
    // Applied to Power when the victim is a gangster.
    float PowerOnMafiaRate = 1.0f;
};

}  // namespace Tessera::App::Game::Collision
