// The stage scene driver's actions as the screens ask for them, without the screens knowing the driver.
#pragma once

namespace Tessera::App::Manager {

class IStageAction {
public:
    virtual ~IStageAction() = default;
    virtual void OnReload() = 0;
    virtual void OnNext() = 0;
    virtual void OnBack() = 0;
};

}  // namespace Tessera::App::Manager
