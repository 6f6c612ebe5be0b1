// Whether a path's points are world positions or positions in the parent's space.
#pragma once

namespace Engine {

enum class PathSpace { World, Local };

}  // namespace Engine
