/*
 * Turns the pointer state of each input phase into handler calls. Press takes the topmost hit and
 * picks the press, click and drag handlers for the whole gesture, Move decides when it becomes a
 * drag, and Release ends it and resets. The handlers are kept as refs and checked through Live
 * when events are due, so one that has gone or been disabled is skipped. One press runs at a time,
 * described by data_, pressing_ and the three refs.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/InputHandler.h"

namespace Engine {

namespace {

// An earlier event may have disabled or removed the component, so callers ask again right before
// each call and don't keep the result.
IPointerHandler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<IPointerHandler*>(c);
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime)
    : runtime_(runtime), dragThreshold_(runtime.GetSettings().GetFloat("ui", "dragThreshold", 10.0f)) {}

void EventSystem::OnPhase(FramePhase phase, float) {
    if (phase != FramePhase::Input || !enabled_) return;
    const Pointer& pointer = runtime_.Input();
    const Vector2 position = pointer.Position();
    if (pointer.PressedThisFrame()) {
        // A release that the last frame missed ends that press before the new one starts.
        if (pressing_) Release(position);
        Press(position);
    }
    if (pressing_) Move(position);
    // A press and release within one frame are both handled in this call. A pointer no longer held
    // ends the press even when no release was flagged.
    if (pressing_ && (pointer.ReleasedThisFrame() || !pointer.Held())) Release(position);
}

void EventSystem::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Reset();
}

Component* EventSystem::FindHandler(SceneObject* object, PointerEvent event) {
    const unsigned bit = static_cast<unsigned>(event);
    // Climbing lets a press on a label inside a button reach the button. Within an object the
    // first matching component wins, and a null object finds nothing.
    for (SceneObject* o = object; o; o = o->Parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            auto* h = dynamic_cast<IPointerHandler*>(c);
            if (h && (h->HandledPointerEvents() & bit) && !c->IsDestroyRequested() && c->IsActiveAndEnabled()) return c;
        }
    return nullptr;
}

void EventSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps the canvas listed once and moves it to the end, which gives it the
    // highest rank among canvases of equal sorting order.
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas no longer exists are dropped on the same pass.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<UiHit> hits;
    const auto canvases = canvases_;  // a handler's layout pass may enable or disable canvases
    for (std::size_t rank = 0; rank < canvases.size(); ++rank) {
        Canvas* canvas = canvases[rank].Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        auto* handler = canvas->GetComponent<InputHandler>();
        if (!handler || !handler->IsActiveAndEnabled()) continue;
        const std::size_t first = hits.size();
        handler->Raycast(screenPoint, hits);
        for (std::size_t i = first; i < hits.size(); ++i) hits[i].canvasRank = static_cast<int>(rank);
    }
    // Two canvases at order 0 with ranks 0 and 1 put all hits of rank 1 first, whatever their draw
    // index; that index only decides within one canvas.
    std::stable_sort(hits.begin(), hits.end(), [](const UiHit& a, const UiHit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        return a.drawIndex > b.drawIndex;
    });
    return hits;
}

bool EventSystem::IsPointerOverUi() { return !RaycastAll(runtime_.Input().Position()).empty(); }

void EventSystem::Press(Vector2 position) {
    Reset();
    const auto hits = RaycastAll(position);
    // A press over nothing is still tracked: the handlers stay empty and the moves and release
    // pass without events.
    SceneObject* top = hits.empty() ? nullptr : hits.front().object;
    pressing_ = true;
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    data_.pressRaycast = top;

    if (Component* init = FindHandler(top, PointerEvent::InitializeDrag))
        if (auto* h = dynamic_cast<IPointerHandler*>(init)) h->OnInitializePotentialDrag(data_);
    Component* drag = FindHandler(top, PointerEvent::BeginDrag);
    dragHandler_ = drag;
    data_.pointerDrag = drag ? drag->Object() : nullptr;
    Component* click = FindHandler(top, PointerEvent::Click);
    clickHandler_ = click;

    Component* down = FindHandler(top, PointerEvent::Down);
    pressHandler_ = down;
    // Without a down handler the click's object counts as pressed. With neither, this is null and
    // the selection below is cleared.
    data_.pointerPress = down ? down->Object() : click ? click->Object() : nullptr;
    selected_ = data_.pointerPress;
    if (auto* h = Live(pressHandler_)) h->OnPointerDown(data_);
}

void EventSystem::Move(Vector2 position) {
    // Must be taken before the position is overwritten, as it is the step since the last call and
    // not since the press.
    data_.delta = position - data_.position;
    data_.position = position;
    // Distance counts from the press: with a threshold of 10, three moves of 4 pixels in a line
    // start the drag at the third, at 12. The inequality test keeps a threshold of 0 from starting
    // a drag without movement.
    if (!data_.dragging && position != data_.pressPosition &&
        glm::length(position - data_.pressPosition) >= dragThreshold_) {
        // Passing the threshold gives up the click even when no handler takes the drag.
        data_.eligibleForClick = false;
        if (auto* h = Live(dragHandler_)) {
            data_.dragging = true;
            h->OnBeginDrag(data_);
            // The press ends on the pressed object when another one takes the drag.
            if (pressHandler_ && pressHandler_.Get()->Object() != dragHandler_.Get()->Object()) {
                if (auto* up = Live(pressHandler_)) up->OnPointerUp(data_);
                pressHandler_ = nullptr;
                data_.pointerPress = nullptr;
            }
        }
    }
    // This runs in the same call as the drag start, so OnBeginDrag can be followed by OnDrag at
    // once.
    if (data_.dragging && data_.delta != Vector2(0, 0))
        if (auto* h = Live(dragHandler_)) h->OnDrag(data_);
}

void EventSystem::Release(Vector2 position) {
    data_.position = position;
    if (auto* h = Live(pressHandler_)) h->OnPointerUp(data_);
    if (data_.eligibleForClick && clickHandler_) {
        // The click needs a fresh raycast, because the nearest click handler under the release
        // point must be the one found at the press. Something that has since covered the button
        // stops the click.
        const auto hits = RaycastAll(position);
        Component* under = FindHandler(hits.empty() ? nullptr : hits.front().object, PointerEvent::Click);
        if (under && under == clickHandler_.Get())
            if (auto* h = Live(clickHandler_)) h->OnPointerClick(data_);
    }
    if (data_.dragging)
        if (auto* h = Live(dragHandler_)) h->OnEndDrag(data_);
    // Comes last because the handlers above still read data_.
    Reset();
}

void EventSystem::Reset() {
    pressing_ = false;
    data_ = {};
    pressHandler_ = clickHandler_ = dragHandler_ = nullptr;
}

}  // namespace Engine
