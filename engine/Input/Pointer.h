// The primary pointer (first finger or left mouse button) as seen by this frame, origin bottom-left in pixels.
#pragma once

#include <functional>
#include <map>

#include "engine/Math/Math.h"

namespace Engine {

class Pointer {
public:
    enum class EventType { Press, Move, Release };
    struct Event {
        long frame;  // applied at the start of this frame; 0: the next frame
        EventType type;
        Vector2 position;
    };

    // Back-ends and the test harness queue events; BeginFrame applies the ones due.
    // Keeps the queue in frame order; events of the same frame keep the order they were queued in.
    void Queue(const Event& e);
    void BeginFrame(long frame);
    // A scripted source outside the harness (a replay): called first in every BeginFrame, it queues what the
    // frame brings, so it can decide from the state of the game at the end of the frame before.
    using Source = std::function<void(long frame)>;
    void SetSource(Source source) { source_ = std::move(source); }

    bool PressedThisFrame() const { return pressed_; }
    bool ReleasedThisFrame() const { return released_; }
    bool Held() const { return held_; }
    const Vector2& Position() const { return position_; }
    long PressFrame() const { return pressFrame_; }

    // With multi-touch off only the first finger counts.
    bool MultiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool on) { multiTouch_ = on; }

private:
    // By frame; a multimap inserts after equal keys, which keeps same-frame events in queued order, and
    // events arriving out of frame order cost a logarithmic insert rather than a shift of the queue.
    std::multimap<long, Event> queue_;
    Source source_;
    Vector2 position_{0, 0};
    bool pressed_ = false, released_ = false, held_ = false, multiTouch_ = true;
    long pressFrame_ = 0;
};

}  // namespace Engine
