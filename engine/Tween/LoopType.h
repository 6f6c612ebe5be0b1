// How a looping tween begins each new cycle.
#pragma once

namespace Engine {

enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // plays every second cycle backwards
};

}  // namespace Engine
