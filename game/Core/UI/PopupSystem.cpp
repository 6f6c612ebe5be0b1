/*
 * Publishes open requests, each a panel name with its parameters, to the stream's subscribers.
 */
#include "game/Core/UI/PopupSystem.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Core::UI {

TESSERA_REGISTER(PopupSystem);
TESSERA_CONTENT_NAME(PopupSystem, "Core.UI.PopupSystem");

std::shared_ptr<PopupParam> PopupSystem::Show(const std::string& name, std::shared_ptr<PopupParam> param) {
    // Subscribers use the parameters without a null check, so an object must exist.
    if (!param) param = std::make_shared<PopupParam>();
    streamPopup_.OnNext({name, param});
    return param;
}

}  // namespace Tessera::Core::UI
