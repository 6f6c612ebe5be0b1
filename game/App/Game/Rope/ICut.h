// A rope that reports its cuts: each event is the rope's own object, after the cut is handled.
#pragma once

#include "engine/React/Observable.h"

namespace Engine {
class SceneObject;
}

namespace Tessera::App::Game::Rope {

class ICut {
public:
    virtual ~ICut() = default;
    virtual Engine::Observable<Engine::SceneObject*> OnCutObservable() = 0;
};

}  // namespace Tessera::App::Game::Rope
