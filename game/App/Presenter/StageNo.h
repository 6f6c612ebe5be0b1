// The stage number shown in the HUD: the table's "StageNo" text with the display number, or "Bonus".
#pragma once

#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Presenter {

class StageNo : public Engine::Behaviour {
    TESSERA_TYPE(StageNo);

public:
    static constexpr int BonusFontSize = 32;

    void Start() override;

    // The "StageNo" text with its "{x}" placeholder replaced by `displayNo`.
    static std::string Format(const std::string& text, int displayNo);
};

}  // namespace Tessera::App::Presenter
