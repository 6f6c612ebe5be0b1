/*
 * Looks its key up once at start, so a later change of key has no effect; without a text component
 * it does nothing.
 */
#include "game/App/Presenter/TextSetter.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Text.h"
#include "game/Utility/TextData.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(TextSetter, _VariableName);
TESSERA_CONTENT_NAME(TextSetter, "App.Presenter.TextSetter");

void TextSetter::Start() {
    if (auto* text = GetComponent<Engine::Text>()) text->SetText(Utility::TextData::Get(_VariableName));
}

}  // namespace Tessera::App::Presenter
