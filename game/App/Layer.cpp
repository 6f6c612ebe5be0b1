/*
 * Asks the engine's layer table on each call, so no index is cached here.
 */
#include "game/App/Layer.h"

#include "engine/Physics/LayerMask.h"

namespace Tessera::App {

int Layer::Number(std::string_view name) { return Engine::LayerMask::NameToLayer(name); }

}  // namespace Tessera::App
