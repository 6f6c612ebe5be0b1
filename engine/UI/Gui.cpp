/*
 * Runs the registered drawers once a frame in the Effects phase and gathers the quads they make
 * into one list, which an overlay screen pass copies out. The static drawing calls reach that list
 * through the current runtime's service, and only while its drawers are running. Button is built
 * from DrawTexture and Label, plus the press position the service remembers between frames.
 */
#include "engine/UI/Gui.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/UI/Font.h"
#include "engine/UI/FontLibrary.h"
#include "engine/UI/TextGenerator.h"

namespace Engine {

namespace {

class GuiService final : public RuntimeService {
public:
    explicit GuiService(Runtime& runtime) : runtime_(runtime) {
        // The pass copies the quads instead of taking them, so the list stays intact until the
        // next Effects phase clears it.
        pass_ = ScreenPasses::Add(runtime, Gui::OverlayOrder, [this](std::vector<ScreenQuad>& out) {
            out.insert(out.end(), quads_.begin(), quads_.end());
        });
    }
    // Members are destroyed in reverse order, so quads_ would go before pass_. Disposing here
    // first keeps the callback from reading a dead list.
    ~GuiService() override { pass_.Dispose(); }

    ServiceOrder Order() const override { return ServiceOrder::Overlay; }
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::Effects) return;
        quads_.clear();
        const Pointer& pointer = runtime_.Input();
        // Kept after the frame of the press, so that a later release can be matched to where it
        // began.
        if (pointer.PressedThisFrame()) pressPosition_ = pointer.Position();
        running_ = true;
        // The copies share each `removed` flag, so a drawer disposed by an earlier one is skipped
        // in this same frame, while one added now first runs in the next.
        const auto drawers = drawers_;  // a drawer may add or remove drawers
        for (auto& d : drawers)
            if (!*d.removed) d.fn();
        running_ = false;
        // Disposing only sets a flag; the callback and what it captured live until this line next
        // runs.
        std::erase_if(drawers_, [](const Drawer& d) { return *d.removed; });
    }

    Subscription Add(std::function<void()> fn) {
        auto removed = std::make_shared<bool>(false);
        drawers_.push_back({std::move(fn), removed});
        // A weak pointer lets a subscription outlive the service: disposing it then does nothing.
        std::weak_ptr<bool> weak = removed;
        return Subscription([weak] {
            if (auto r = weak.lock()) *r = true;
        });
    }

    // The service of the current runtime while its drawers run: the static drawing calls go there.
    static GuiService* Active() {
        Runtime* runtime = Runtime::Current();
        auto* gui = runtime ? runtime->FindService<GuiService>() : nullptr;
        return gui && gui->running_ ? gui : nullptr;
    }
    Runtime& GetRuntime() { return runtime_; }
    std::vector<ScreenQuad>& Quads() { return quads_; }
    Vector2 PressPosition() const { return pressPosition_; }

private:
    struct Drawer {
        std::function<void()> fn;
        std::shared_ptr<bool> removed;
    };
    Runtime& runtime_;
    Subscription pass_;
    std::vector<Drawer> drawers_;
    std::vector<ScreenQuad> quads_;
    Vector2 pressPosition_{-1, -1};
    bool running_ = false;
};

}  // namespace

Subscription Gui::AddDrawer(Runtime& runtime, std::function<void()> drawer) {
    return runtime.Service<GuiService>().Add(std::move(drawer));
}

void Gui::DrawTexture(const Rect& rect, const Texture* texture, const Color& color) {
    if (GuiService* gui = GuiService::Active()) gui->Quads().push_back(ScreenQuad::Rect(rect.Min(), rect.Max(), color, texture));
}

void Gui::Label(const Rect& rect, std::string_view text, int fontSize, const Color& color, TextAnchor alignment) {
    GuiService* gui = GuiService::Active();
    if (!gui) return;
    Font* font = gui->GetRuntime().Service<FontLibrary>().Get();
    if (!font) return;
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    auto& quads = gui->Quads();
    // Marks where this label's quads begin, so the recolouring leaves earlier ones alone: with 10
    // in the list and 5 added, it touches 10 to 14.
    const std::size_t first = quads.size();
    TextGenerator::Generate(*font, TextGenerator::DecodeUtf8(text), s, rect, quads);
    for (std::size_t i = first; i < quads.size(); ++i) quads[i].color = color;
}

bool Gui::Button(const Rect& rect, std::string_view text) {
    GuiService* gui = GuiService::Active();
    if (!gui) return false;
    const Pointer& pointer = gui->GetRuntime().Input();
    const bool over = rect.Contains(pointer.Position());
    // The press position survives the release, so this counts only together with Held or
    // ReleasedThisFrame.
    const bool pressedHere = rect.Contains(gui->PressPosition());
    const bool down = pointer.Held() && pressedHere && over;
    const float shade = down ? 0.45f : 0.3f;
    DrawTexture(rect, nullptr, {shade, shade, shade, 0.85f});
    // Half the button's height, kept within 12 to 32: a height of 40 gives 20, and 100 gives 32.
    Label(rect, text, static_cast<int>(std::max(12.0f, std::min(rect.height * 0.5f, 32.0f))), {1, 1, 1, 1},
          TextAnchor::MiddleCenter);
    // Only the start and end points are tested, so leaving the button and coming back before the
    // release still clicks.
    return pointer.ReleasedThisFrame() && pressedHere && over;
}

}  // namespace Engine
