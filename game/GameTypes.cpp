#include "game/GameTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "game/App/AppTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Data/DataTypes.h"
#include "game/Utility/FontAsset.h"
#include "game/Utility/TextData.h"
#include "game/Utility/UtilityTypes.h"

namespace Tessera {

void RegisterTypes(Engine::TypeRegistry& registry) {
    // Each game folder with registered types adds its Register call here, in folder order.
    Core::Register(registry);
    registry.Add<App::Manager::SaveManager>("App.Manager.SaveManager");
    App::Register(registry);
    Data::Register(registry);
    registry.Add<Utility::FontAsset>("Utility.FontAsset");
    registry.Add<Utility::TextData>("Utility.TextData");
    registry.MarkFile<Utility::TextData>("_Json", Engine::FileKind::Text);
    Utility::Register(registry);
}

}  // namespace Tessera
