// The kit's pooled object: it passes its activation parameter on to its object's own behaviour and
// goes back to its pool when that behaviour calls Finish().
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/React/Subject.h"
#include "game/App/Pooler/IHolder.h"
#include "game/App/Pooler/ObjectBase.h"
#include "game/App/Pooler/Param.h"

namespace Tessera::App::Pooler {

class Holder : public ObjectBase<Param>, public IHolder {
    TESSERA_TYPE(Holder);

public:
    void Activate(Param param) override;
    Engine::Observable<Param> ActivateObservable() override;
    void Finish() override;

private:
    std::unique_ptr<Engine::Subject<Param>> _ActivateStream;
};

}  // namespace Tessera::App::Pooler
