// A message panel with one centred button or a left and a right button, labelled from the text table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/Core/UI/UIBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tessera::App::Presenter {

class MessagePopup : public Core::UI::UIBase {
    TESSERA_TYPE(MessagePopup);

public:
    // One shows the centre button alone; Two shows the left and right buttons.
    enum class ShowType { One = 0, Two = 1 };

    // What one opening shows and does. Index 0 belongs to the centre or left button and index 1 to
    // the right one. The ids are keys into the text table, while Message is shown as it is.
    struct PopupParam {
        ShowType Type = ShowType::One;
        std::string Message;
        std::string BtnTextId0;
        std::function<void()> Callback0;
        std::string BtnTextId1;
        std::function<void()> Callback1;
        // When true, a press runs its callback but leaves the panel open, so the buttons can be
        // pressed again.
        bool IsContinue = false;
    };

    static std::shared_ptr<PopupParam> GetParamOne(const std::string& msg);
    static std::shared_ptr<PopupParam> GetParamTwo(const std::string& msg, const std::string& btnid0,
                                                   const std::string& btnid1);

    void Start() override;

private:
    void ShowButton(Engine::Button* button, const std::string& textId);
    // `second` selects Callback1; otherwise Callback0 is used.
    void Press(bool second);

    Engine::Ref<Engine::Text> _Text;
    Engine::Ref<Engine::Button> _BtnLeft;
    Engine::Ref<Engine::Button> _BtnRight;
    Engine::Ref<Engine::Button> _BtnCenter;
    // Set on each opening and reset by a press that closes the panel; null means there is nothing
    // to answer.
    std::shared_ptr<PopupParam> param_;
};

}  // namespace Tessera::App::Presenter
