/*
 * Builds a message popup by hand on a small canvas and drives it with taps and simulated time. The
 * fixture writes a text table to a temporary content folder, boots a harness on it and wires the
 * popup to one text and three buttons; each test then opens the popup through the UI manager and
 * reads back the message, the visible labels and the callbacks that ran. Opening and closing are
 * each given 0.4 s before the next check, so the order of stepping and tapping is part of what is
 * tested.
 */
#include <gmock/gmock.h>

#include "tests/game/Support/DesignerFields.h"
#include "tests/game/Support/Tap.h"
#include "tests/game/Support/TempFolder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/App/Manager/UIManager.h"
#include "game/App/Presenter/MessagePopup.h"
#include "game/Core/UI/PopupParam.h"
#include "game/Utility/TextData.h"

using Tessera::App::Presenter::MessagePopup;
using Engine::SceneObject;

namespace {

// A message popup built as the stage scene lays it out, over a text table of its own.
class MessagePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is reached through the class, not through an object, so it can outlive a
        // harness. Dropping it first makes the labels come from the file written below.
        Tessera::Utility::TextData::Unload();
        // The three files form a chain and must exist before the scene loads: the build list names
        // the scene, the scene's one object points at the table, and the table holds the labels.
        // The paths inside them leave out ".json".
        root.Put("build.json", R"({"scenes": [{"name": "Texts", "path": "scenes/Texts"}]})");
        root.Put("scenes/Texts.json",
                 R"({"type": "Scene", "objects": [{"name": "Text", "components": [{"type": "Utility.TextData", "_Json": "text/Table"}]}]})");
        root.Put("text/Table.json", R"({"Text": {"Common_Ok": "OK", "Yes": "はい", "No": "いいえ"}})");
        Engine::Testing::HarnessOptions o;
        o.contentRoot = root.String();
        harness = std::make_unique<Engine::Testing::Harness>(o);
        harness->LoadScene("Texts");

        SceneObject::Create("UIManager")->AddComponent<Tessera::App::Manager::UIManager>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::InputHandler>();
        SceneObject* panel = SceneObject::Create("MessagePopup", canvas);
        panel->AddComponent<Engine::RectTransform>();
        SceneObject* content = SceneObject::Create("Root", panel);
        // The popup component goes on the panel, which stays active, while the content it shows
        // starts switched off one level below.
        content->SetActive(false);
        content->AddComponent<Engine::RectTransform>();
        content->AddComponent<Engine::CanvasGroup>();
        message = SceneObject::Create("Message", content)->AddComponent<Engine::Text>();
        float x = -300;
        for (const char* name : {"ButtonLeft", "ButtonCenter", "ButtonRight"}) {
            SceneObject* b = SceneObject::Create(name, content);
            auto* rect = b->AddComponent<Engine::RectTransform>();
            rect->SetSizeDelta({150, 80});
            // x is raised before it is used, so the centres land at -100, 100 and 300. With a
            // width of 150 that leaves gaps of 50, and a tap on one button cannot hit its
            // neighbour.
            rect->SetAnchoredPosition({x += 200, -100});
            b->AddComponent<Engine::Image>();
            buttons.push_back(b->AddComponent<Engine::Button>());
            SceneObject::Create("Label", b)->AddComponent<Engine::Text>();
        }
        popup = panel->AddComponent<MessagePopup>();
        // The references are set by field name after the children exist and before the first frame
        // is stepped.
        GameTest::SetRef(popup, "_Text", message);
        GameTest::SetRef(popup, "_BtnLeft", buttons[0]);
        GameTest::SetRef(popup, "_BtnCenter", buttons[1]);
        GameTest::SetRef(popup, "_BtnRight", buttons[2]);
        harness->Step();
    }
    void TearDown() override {
        // Destroys the scene before its text table is dropped. The popup, message and button
        // pointers are dead from here on.
        harness.reset();
        Tessera::Utility::TextData::Unload();
    }
    // Wraps the popup's own parameters in the general ones the manager takes, then lets 0.4 s pass
    // so that callers look at an opened popup.
    void Open(std::shared_ptr<MessagePopup::PopupParam> p) {
        auto opening = std::make_shared<Tessera::Core::UI::PopupParam>();
        opening->SetParam(std::move(p));
        Tessera::App::Manager::UIManager::Instance()->Show("MessagePopup", opening);
        harness->StepSeconds(0.4);
    }
    void Tap(Engine::Button* b) { GameTest::Tap(*harness, b); }
    // The label of each button shown, left to right; hidden buttons are left out.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // ActiveSelf reads the button's own switch and ignores its parents, so this tells which
        // buttons were chosen, not whether the popup is open.
        for (Engine::Button* b : buttons)
            if (b->Object()->ActiveSelf()) out.push_back(b->Object()->GetComponentInChildren<Engine::Text>(true)->GetText());
        return out;
    }

    GameTest::TempFolder root{"tessera-message"};
    std::unique_ptr<Engine::Testing::Harness> harness;
    MessagePopup* popup = nullptr;
    Engine::Text* message = nullptr;
    std::vector<Engine::Button*> buttons;  // left, centre, right
};

TEST_F(MessagePopupTest, ShowsTheMessageAndTheButtonsOfItsKindLabelledFromTheTextTable) {
    Open(MessagePopup::GetParamTwo("消しますか", "Yes", "No"));
    EXPECT_EQ(message->GetText(), "消しますか");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"はい", "いいえ"}));
    popup->Close();
    harness->StepSeconds(0.4);
    // The next opening shows only its own button: nothing stays from the one before.
    Open(MessagePopup::GetParamOne("保存しました"));
    EXPECT_EQ(message->GetText(), "保存しました");
    EXPECT_EQ(Shown(), std::vector<std::string>{"OK"});
}

TEST_F(MessagePopupTest, EachButtonRunsItsOwnCallbackOnceAndClosesUnlessToldToContinue) {
    struct Case {
        const char* name;
        bool two, isContinue;
        int button;  // index into buttons
        // What one accepted tap appends to the log: "0" from Callback0, "1" from Callback1.
        const char* ran;
    };
    // The single button is the centre one and runs Callback0; with two buttons the left runs
    // Callback0 and the right Callback1.
    for (const Case& c : {Case{"one button", false, false, 1, "0"}, Case{"left", true, false, 0, "0"},
                          Case{"right", true, false, 2, "1"}, Case{"left, continuing", true, true, 0, "0"}}) {
        SCOPED_TRACE(c.name);
        std::string ran;
        auto p = c.two ? MessagePopup::GetParamTwo("?", "Yes", "No") : MessagePopup::GetParamOne("!");
        p->Callback0 = [&] { ran += "0"; };
        p->Callback1 = [&] { ran += "1"; };
        p->IsContinue = c.isContinue;
        Open(p);
        Tap(buttons[c.button]);
        Tap(buttons[c.button]);  // within 0.1 s of the first
        EXPECT_EQ(ran, c.ran) << "the second tap within 0.1 s is dropped";
        harness->StepSeconds(0.15);
        Tap(buttons[c.button]);  // after the filter: closing, or still open when continuing
        harness->StepSeconds(0.4);
        // Continuing on the left button, the log grows from "0" to "00"; in the other cases the
        // popup is already closing and the third tap adds nothing.
        EXPECT_EQ(ran, c.isContinue ? std::string(c.ran) + c.ran : std::string(c.ran));
        EXPECT_EQ(popup->IsShow(), c.isContinue);
        // The cases share one popup, so one left open has to be closed before the next case opens
        // it.
        if (c.isContinue) {
            popup->Close();
            harness->StepSeconds(0.4);
        }
    }
}

}  // namespace
