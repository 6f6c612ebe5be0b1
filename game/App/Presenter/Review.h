// Marks a review stage at the stage's start, which keeps it out of interstitial pacing.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Tessera::Data {
class DataSystem;
}

namespace Tessera::App::Presenter {

class Review : public Engine::Behaviour {
    TESSERA_TYPE(Review);

public:
    void Start() override;

private:
    Engine::Ref<Data::DataSystem> _DataSystem;
};

}  // namespace Tessera::App::Presenter
