// Buttons accept their first press per this many seconds.
#pragma once

namespace Tessera::Utility {

inline constexpr double ClickInterval = 0.1;

}  // namespace Tessera::Utility
