#include "game/Touch/DragBase.h"

#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/React/Streams.h"

namespace Tessera::Touch {

void DragBase::Start() {
    Prepare();
    Engine::Ref<DragBase> me = this;
    Engine::EveryUpdate()
        .Where([me](long) { return me && me->IsActiveAndEnabled(); })
        .Subscribe([me](long) {
            if (Engine::Runtime* runtime = Engine::Runtime::Current()) me->Evaluate(runtime->Input());
        })
        .AddTo(Object());
}

void DragBase::Evaluate(const Engine::Pointer& pointer) {
    // The state changes before each emission, so a subscriber that reads it, or destroys this component
    // outright, sees the drag as it now stands.
    Engine::Ref<DragBase> me = this;
    // Release before press: a press and its release inside one frame leave the drag on, and the next
    // release ends it.
    if (pointer.ReleasedThisFrame() && on_) {
        if (auto p = EndPoint(pointer)) {
            on_ = false;
            open_ = false;
            armed_ = true;
            _StreamDragEnd.OnNext(*p);
            if (!me) return;
        }
    }
    if (pointer.Held() && open_) {
        if (auto p = MovePoint(pointer)) {
            _StreamDrag.OnNext(*p);
            if (!me) return;
        }
    }
    if (pointer.PressedThisFrame() && armed_) {
        auto p = StartPoint(pointer);
        if (p || PressCountsWithoutStart()) on_ = true;
        if (p) {
            open_ = true;
            armed_ = false;
            _StreamDragStart.OnNext(*p);
        }
    }
}

}  // namespace Tessera::Touch
