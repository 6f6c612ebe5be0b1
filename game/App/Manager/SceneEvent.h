// What happens to a scene during a change: announced on the scene manager's stream.
#pragma once

namespace Tessera::App::Manager {

enum class SceneEvent { PreLoad = 0, Loaded = 1, Showed = 2, Hide = 3, Hidden = 4 };

}  // namespace Tessera::App::Manager
