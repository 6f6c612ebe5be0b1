#include "game/App/Pooler/Pooler.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Pooler {

// The pool size belongs to the generic pooler, which has no registration of its own.
TESSERA_REGISTER(Pooler, _PoolNum, _Template);
TESSERA_CONTENT_NAME(Pooler, "App.Pooler.Pooler");

}  // namespace Tessera::App::Pooler
