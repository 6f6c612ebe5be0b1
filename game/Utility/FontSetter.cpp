/*
 * Sets the text's font once, in Start; a later change of table is not followed.
 */
#include "game/Utility/FontSetter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Text.h"
#include "game/Utility/TextData.h"

namespace Tessera::Utility {

TESSERA_REGISTER(FontSetter);
TESSERA_CONTENT_NAME(FontSetter, "Utility.FontSetter");

void FontSetter::Start() {
    Engine::Text* text = GetComponent<Engine::Text>();
    const std::string font = TextData::Font();
    // Without a text component or a font name nothing is changed.
    if (text && !font.empty()) text->SetFontFile(font);
}

}  // namespace Tessera::Utility
