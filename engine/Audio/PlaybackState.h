// Where a sound player's voice stands: silent, sounding, or held at its position.
#pragma once

namespace Engine {

enum class PlaybackState { Stopped, Playing, Paused };

}  // namespace Engine
