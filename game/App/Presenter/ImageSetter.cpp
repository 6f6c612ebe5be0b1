/*
 * Picks one of four picture paths by the current language and hands it to the Image component;
 * without such a component nothing happens.
 */
#include "game/App/Presenter/ImageSetter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Image.h"
#include "game/Utility/AppLanguage.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(ImageSetter, _Sprite_ja, _Sprite_en, _Sprite_cn, _Sprite_tw);
TESSERA_CONTENT_NAME(ImageSetter, "App.Presenter.ImageSetter");
TESSERA_FILE_FIELD(ImageSetter, "_Sprite_ja", Picture);
TESSERA_FILE_FIELD(ImageSetter, "_Sprite_en", Picture);
TESSERA_FILE_FIELD(ImageSetter, "_Sprite_cn", Picture);
TESSERA_FILE_FIELD(ImageSetter, "_Sprite_tw", Picture);

void ImageSetter::Awake() {
    using Language = Utility::AppLanguage::LanguageType;
    const std::string* picture = &_Sprite_en;
    switch (Utility::AppLanguage::Language()) {
    // Plain Chinese, which names no script, shares the simplified picture; only the explicit
    // traditional setting gets `_Sprite_tw`.
    case Language::Chinese:
    case Language::ChineseSimplified: picture = &_Sprite_cn; break;
    case Language::Japanese: picture = &_Sprite_ja; break;
    case Language::ChineseTraditional: picture = &_Sprite_tw; break;
    // Every language without a picture of its own falls back to the English one.
    default: picture = &_Sprite_en; break;
    }
    if (auto* image = GetComponent<Engine::Image>()) image->SetSpritePath(*picture);
}

}  // namespace Tessera::App::Presenter
