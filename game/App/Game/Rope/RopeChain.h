// One link of a rope: sways gently towards where it started, is held at its rest distance from the body it
// hangs from, takes the cutter's mark, and can be loosened so it falls freely.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/IHit.h"
#include "game/App/Game/Rope/IRopeChain.h"
#include "game/Data/MinMaxDataFloat.h"

namespace Engine {
class HingeJoint;
class RigidBody;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class RopeChain : public Engine::Behaviour, public IHit, public IRopeChain {
    TESSERA_TYPE(RopeChain);

public:
    void Start() override;

    void OnHit(const HitParam& param) override;
    // Loosens the link: no more sway, no hinge limits, and its collider is on.
    void Cut() override;

    bool IsCut() const { return isCut_; }
    void SetIsCut(bool v) { isCut_ = v; }
    float Distance() const { return distance_; }
    void SetDistance(float v) { distance_ = v; }
    bool IsFreeFall() const { return _IsFreeFall; }

    Data::MinMaxDataFloat WaveRange;

private:
    bool isCut_ = false;
    float distance_ = 0;
    bool _IsFreeFall = false;
    Engine::Ref<Engine::RigidBody> _Rigid;
};

}  // namespace Tessera::App::Game::Rope
