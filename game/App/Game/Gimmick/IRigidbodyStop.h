// A body that can stop dead; each event is the collider it stopped against.
#pragma once

#include "engine/React/Observable.h"

namespace Engine {
class Collider;
}

namespace Tessera::App::Game::Gimmick {

class IRigidbodyStop {
public:
    virtual ~IRigidbodyStop() = default;
    virtual Engine::Observable<Engine::Collider*> OnObservable() = 0;
};

}  // namespace Tessera::App::Game::Gimmick
