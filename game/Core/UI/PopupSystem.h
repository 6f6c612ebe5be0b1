// Opens panels by their class name from anywhere: every active panel of that name opens with the
// parameters.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/Assets/Reflect.h"
#include "engine/React/Subject.h"
#include "game/Core/Singleton.h"
#include "game/Core/UI/PopupParam.h"

namespace Tessera::Core::UI {

class PopupSystem : public Singleton<PopupSystem> {
    TESSERA_TYPE(PopupSystem);

public:
    using Request = std::pair<std::string, std::shared_ptr<PopupParam>>;

    std::shared_ptr<PopupParam> Show(const std::string& name, std::shared_ptr<PopupParam> param = nullptr);
    Engine::Observable<Request> StreamPopup() const { return streamPopup_.AsObservable(); }

private:
    Engine::Subject<Request> streamPopup_;
};

}  // namespace Tessera::Core::UI
