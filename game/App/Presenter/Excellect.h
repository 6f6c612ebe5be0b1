// The short congratulation panel: open from the moment the stage is complete, for two seconds.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Core/UI/UIBase.h"

namespace Tessera::App::Presenter {

class Excellect : public Core::UI::UIBase {
    TESSERA_TYPE(Excellect);

public:
    static constexpr double ShowSec = 2.0;

    // A short cheer over the stage: the hostage's arrival stays in full view, undimmed.
    bool IsEnableBg() const override { return false; }

    void Start() override;

protected:
    void OpenAnim(std::function<void()> callback) override;
};

}  // namespace Tessera::App::Presenter
