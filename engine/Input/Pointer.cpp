#include "engine/Input/Pointer.h"

#include <algorithm>

namespace Engine {

void Pointer::Queue(const Event& e) {
    auto at = std::upper_bound(queue_.begin(), queue_.end(), e.frame, [](long f, const Event& x) { return f < x.frame; });
    queue_.insert(at, e);
}

void Pointer::BeginFrame(long frame) {
    pressed_ = released_ = false;
    while (!queue_.empty() && queue_.front().frame <= frame) {
        const Event e = queue_.front();
        queue_.pop_front();
        position_ = e.position;
        switch (e.type) {
        case EventType::Press:
            // A press and release in one frame still reads as a press this frame and a release.
            if (!held_) {
                pressed_ = true;
                held_ = true;
                pressFrame_ = frame;
            }
            break;
        case EventType::Release:
            if (held_) {
                released_ = true;
                held_ = false;
            }
            break;
        case EventType::Move:
            break;
        }
    }
}

}  // namespace Engine
