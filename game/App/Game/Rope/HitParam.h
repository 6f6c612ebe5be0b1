// The cutter's hit record; it carries nothing but the fact of the cut.
#pragma once

namespace Tessera::App::Game::Rope {

struct HitParam {};

}  // namespace Tessera::App::Game::Rope
