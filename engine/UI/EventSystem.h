// Routes the primary pointer to interface handlers, once per runtime. It runs in the input phase, right
// after the pointer state of the frame is read and before the start pass, so button streams fire before
// any update of that frame.
#pragma once

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeService.h"
#include "engine/Math/Math.h"
#include "engine/UI/IPointerHandler.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/UiHit.h"

namespace Engine {

class Canvas;
class Component;
class Runtime;
class SceneObject;

class EventSystem final : public RuntimeService {
public:
    explicit EventSystem(Runtime& runtime);
    ServiceOrder Order() const override { return ServiceOrder::UiEvents; }
    void OnPhase(FramePhase phase, float dt) override;

    // Pixels the pointer must travel from its press before the press becomes a drag (and stops being a
    // click). Default 10, or the "ui" setting "dragThreshold".
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Switches all interface input off; a press in progress is dropped without further events.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // The object that took the last press (kept after the release), and the one taking the press in progress.
    SceneObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object) { selected_ = object; }
    SceneObject* PressedObject() const { return pressing_ ? data_.pointerPress.Get() : nullptr; }
    bool IsDragging() const { return pressing_ && data_.dragging; }

    // Every graphic under the screen point that takes raycasts, topmost first.
    std::vector<UiHit> RaycastAll(Vector2 screenPoint);
    // Whether an interface graphic lies under the pointer now.
    bool IsPointerOverUi();

    // The nearest active and enabled component on `object` or above it that takes `event`.
    static Component* FindHandler(SceneObject* object, PointerEvent event);

    // Canvases tell the event system when they come and go.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Reset();

    Runtime& runtime_;
    float dragThreshold_ = 10;
    bool enabled_ = true;
    std::vector<Ref<Canvas>> canvases_;
    Ref<SceneObject> selected_;

    bool pressing_ = false;
    PointerEventData data_;
    Ref<Component> pressHandler_, clickHandler_, dragHandler_;
};

}  // namespace Engine
