// The immediate-mode overlay: textures, labels and buttons in screen pixels (origin bottom-left), drawn
// above every canvas. Drawers run each frame after the late phase, also headless, so a button's click is
// seen by game logic; the quads they make go to the overlay pass of that frame.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Math/Math.h"
#include "engine/React/Subscription.h"
#include "engine/UI/Rect.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

class Runtime;
class Texture;

class Gui {
public:
    static constexpr int OverlayOrder = 1'000'000;

    // Calls `drawer` every frame, in the order drawers were added, until the subscription is disposed.
    static Subscription AddDrawer(Runtime& runtime, std::function<void()> drawer);

    // These draw only from inside a drawer; elsewhere they do nothing (and Button returns false).
    // A null texture draws a plain rectangle of the colour.
    static void DrawTexture(const Rect& rect, const Texture* texture, const Color& color = {1, 1, 1, 1});
    static void Label(const Rect& rect, std::string_view text, int fontSize = 24, const Color& color = {1, 1, 1, 1},
                      TextAnchor alignment = TextAnchor::UpperLeft);
    // True in the frame the pointer is released over the button after having been pressed on it.
    static bool Button(const Rect& rect, std::string_view text);
};

}  // namespace Engine
