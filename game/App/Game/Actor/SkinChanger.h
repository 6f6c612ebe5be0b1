// Swaps the actor's skin when the equipped avatar skin changes, and tells who holds parts of the old one.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "engine/React/Unit.h"

namespace Tessera::Data {
class DataAvatar;
}

namespace Tessera::App::Game::Actor {

class SkinChanger : public Engine::Behaviour {
    TESSERA_TYPE(SkinChanger);

public:
    void Start() override;
    Engine::Observable<Engine::Unit> OnChangeObservable() const { return _Stream.AsObservable(); }

    void SetDataAvatar(Data::DataAvatar* data);

private:
    // Wears skin `no` of the catalogue in place of the current one; a number it does not list changes nothing.
    void Change(int no);

    Engine::Ref<Data::DataAvatar> _DataAvatar;
    Engine::Subject<Engine::Unit> _Stream;
    bool isChangeable_ = true;
};

}  // namespace Tessera::App::Game::Actor
