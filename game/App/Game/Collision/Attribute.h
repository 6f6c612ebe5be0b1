// Designer-listed attributes of an object.
#pragma once

#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "game/App/Game/Collision/Attr.h"
#include "game/App/Game/Collision/IAttribute.h"

namespace Tessera::App::Game::Collision {

// Other components read the mask through IAttribute, so they need not know how it is stored.
class Attribute : public Engine::Behaviour, public IAttribute {
    TESSERA_TYPE(Attribute);

public:
    int Attr() const override;
    // Replaces the whole list. The next Attr() call shows it, but a mask already copied into a hit
    // record stays as it was.
    void SetAttrs(std::vector<Collision::Attr> attrs) { _Attrs = std::move(attrs); }

private:
    std::vector<Collision::Attr> _Attrs;
};

}  // namespace Tessera::App::Game::Collision
