// The clocks and queues that time-based operators schedule on; served by the running Runtime.
#pragma once

#include <functional>

#include "engine/React/Subscription.h"

namespace Engine {
template <class T>
class Subject;
}

namespace Engine::Scheduling {

// Runs `fn` in the update phase once game time has advanced by `seconds` (stops while the time scale is 0).
Subscription AfterSeconds(double seconds, std::function<void()> fn);
// Runs `fn` in the update phase of the frame `frames` frames from now (0: this frame, if not yet past).
Subscription AfterFrames(int frames, std::function<void()> fn);
// Seconds of real time since the runtime started, unaffected by the time scale.
double UnscaledNow();
// The running runtime's per-phase frame streams, emitting the frame count.
Subject<long>& UpdateStream();
Subject<long>& FixedUpdateStream();
Subject<long>& LateUpdateStream();
// A check run every update phase after the per-frame stream (value watchers).
Subscription AddWatcher(std::function<void()> check);

}  // namespace Engine::Scheduling
