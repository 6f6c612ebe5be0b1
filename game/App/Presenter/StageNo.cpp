/*
 * Writes the stage label once at start from the controller's mode and display number, so later
 * changes to either do not reach the text.
 */
#include "game/App/Presenter/StageNo.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Text.h"
#include "game/App/Manager/GameController.h"
#include "game/Utility/TextData.h"

namespace Tessera::App::Presenter {

TESSERA_REGISTER(StageNo);
TESSERA_CONTENT_NAME(StageNo, "App.Presenter.StageNo");

std::string StageNo::Format(const std::string& text, int displayNo) {
    std::string out = text;
    const std::string placeholder = "{x}";
    const std::string number = std::to_string(displayNo);
    // The search resumes after the inserted digits, so they are not scanned again. "Stage {x}"
    // with 12 becomes "Stage 12", and a text without the placeholder comes back unchanged.
    for (std::size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + number.size()))
        out.replace(at, placeholder.size(), number);
    return out;
}

void StageNo::Start() {
    auto* text = GetComponent<Engine::Text>();
    auto* gc = Manager::GameController::Instance();
    if (!text || !gc) return;
    if (gc->Mode() == Manager::GameMode::Bonus) {
        text->SetText(Utility::TextData::Get("Bonus"));
        text->SetFontSize(BonusFontSize);
    } else {
        text->SetText(Format(Utility::TextData::Get("StageNo"), gc->StageDisplayNo()));
    }
}

}  // namespace Tessera::App::Presenter
