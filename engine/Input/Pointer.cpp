#include "engine/Input/Pointer.h"

namespace Engine {

void Pointer::Queue(const Event& e) {
    queue_.emplace(e.frame, e);
}

void Pointer::BeginFrame(long frame) {
    pressed_ = released_ = false;
    if (source_) source_(frame);
    while (!queue_.empty() && queue_.begin()->first <= frame) {
        const Event e = queue_.begin()->second;
        queue_.erase(queue_.begin());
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
