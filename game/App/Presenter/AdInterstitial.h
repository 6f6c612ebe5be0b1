// Counts stage completions down towards the next interstitial where a scene holds it; the pacing flag and
// the start stage are the stage driver's concern.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Tessera::Data {
class DataSystem;
}

namespace Tessera::App::Presenter {

class AdInterstitial : public Engine::Behaviour {
    TESSERA_TYPE(AdInterstitial);

public:
    void Start() override;

private:
    Engine::Ref<Data::DataSystem> _DataSystem;
};

}  // namespace Tessera::App::Presenter
