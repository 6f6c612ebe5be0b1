// Fills the text on its object from the text table at its first frame, by a designer-set key.
#pragma once

#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Tessera::App::Presenter {

class TextSetter : public Engine::Behaviour {
    TESSERA_TYPE(TextSetter);

public:
    void Start() override;

private:
    std::string _VariableName;
};

}  // namespace Tessera::App::Presenter
