// The help-me bubble over the hostage: it pops up when play starts and leaves at the first tap, a held
// drag, a timeout or the hostage's release; laid out on the stage canvas, it follows the hostage on screen.
#pragma once

#include <cfloat>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {
class Animator;
}

namespace Tessera::App::Game::Actor {
class Provider;
}

namespace Tessera::App::Presenter {

class Helpme : public Engine::Behaviour {
    TESSERA_TYPE(Helpme);

public:
    // How long a press is held before it counts as a drag that sends the bubble away.
    static constexpr double HoldSec = 0.25;

    void Start() override;
    void LateUpdate() override;

    bool IsExited() const { return exited_; }
    // The hostage the bubble speaks for: the provider above it, else the scene's hostage.
    Game::Actor::Provider* Hostage() const { return hostage_.Get(); }

private:
    void Orient();
    void SetTrigger(const char* name);

    float _TimeoutSec = 2;

    Engine::Ref<Game::Actor::Provider> hostage_;
    // Set when the bubble is not below the hostage but on a canvas: it then follows the hostage's screen point,
    // offset by its own laid-out position.
    bool follows_ = false;
    Engine::Vector2 offset_{0, 0};
    double startTime_ = DBL_MAX;
    double pressTime_ = 0;
    bool exited_ = false;
};

}  // namespace Tessera::App::Presenter
