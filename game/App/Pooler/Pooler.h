// The kit's pooler for holders, with its template set by the designers.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/App/Pooler/Holder.h"
#include "game/App/Pooler/Param.h"
#include "game/Utility/Pooler.h"

namespace Tessera::App::Pooler {

class Pooler : public Utility::Pooler<Holder, Param> {
    TESSERA_TYPE(Pooler);

public:
    Engine::SceneObject* GetTemplate() override { return _Template.Get(); }

private:
    Engine::Ref<Engine::SceneObject> _Template;
};

}  // namespace Tessera::App::Pooler
