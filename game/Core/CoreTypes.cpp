/*
 * Adds the framework's component types to the engine's type registry, each under the dotted name
 * written beside it. Register works from a fixed list and keeps no state, so a further type needs
 * a line of its own.
 */
#include "game/Core/CoreTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/Core/FadeManager.h"
#include "game/Core/UI/ButtonChildImage.h"
#include "game/Core/UI/ButtonChildText.h"
#include "game/Core/UI/PopupBg.h"
#include "game/Core/UI/PopupSystem.h"
#include "game/Core/UI/UIBase.h"

namespace Tessera::Core {

void Register(Engine::TypeRegistry& registry) {
    registry.Add<FadeManager>("Core.FadeManager");
    registry.Add<UI::UIBase>("Core.UI.UIBase");
    registry.Add<UI::PopupSystem>("Core.UI.PopupSystem");
    registry.Add<UI::PopupBg>("Core.UI.PopupBg");
    registry.Add<UI::ButtonChildImage>("Core.UI.ButtonChildImage");
    registry.Add<UI::ButtonChildText>("Core.UI.ButtonChildText");
}

}  // namespace Tessera::Core
