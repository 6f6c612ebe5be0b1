// Gives the image on its object the picture drawn for the game's language, at creation.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include <string>

namespace Tessera::App::Presenter {

class ImageSetter : public Engine::Behaviour {
    TESSERA_TYPE(ImageSetter);

public:
    void Awake() override;

private:
    // Picture paths under the content folder.
    std::string _Sprite_ja;
    std::string _Sprite_en;
    std::string _Sprite_cn;
    std::string _Sprite_tw;
};

}  // namespace Tessera::App::Presenter
