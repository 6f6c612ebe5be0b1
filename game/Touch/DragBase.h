// What the four drag components share: the three streams and the per-frame order release, hold, press
// that turns the primary pointer into one start, the moves and one end per drag.
#pragma once

#include <optional>

#include "engine/Core/Behaviour.h"
#include "engine/Math/Math.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "game/Touch/IObservableDrag.h"
#include "game/Touch/IObservableDragEnd.h"
#include "game/Touch/IObservableDragStart.h"

namespace Engine {
class Pointer;
}

namespace Tessera::Touch {

class DragBase : public Engine::Behaviour, public IObservableDragStart, public IObservableDrag, public IObservableDragEnd {
public:
    void Start() override;

    Engine::Observable<Engine::Vector3> OnDragStart() override { return _StreamDragStart.AsObservable(); }
    Engine::Observable<Engine::Vector3> OnDrag() override { return _StreamDrag.AsObservable(); }
    Engine::Observable<Engine::Vector3> OnDragEnd() override { return _StreamDragEnd.AsObservable(); }

    // A press was accepted and its release has not been handled yet.
    bool IsOn() const { return on_; }

protected:
    // The point each step emits, or none when this pointer position gives none (the step then does nothing).
    virtual std::optional<Engine::Vector3> EndPoint(const Engine::Pointer& pointer) = 0;
    virtual std::optional<Engine::Vector3> MovePoint(const Engine::Pointer& pointer) = 0;
    virtual std::optional<Engine::Vector3> StartPoint(const Engine::Pointer& pointer) = 0;
    // Whether a press that yields no start still counts as pressed, so that its release may end a drag.
    virtual bool PressCountsWithoutStart() const { return false; }
    // Runs once on the first frame, before the first evaluation.
    virtual void Prepare() {}

private:
    void Evaluate(const Engine::Pointer& pointer);

    // Subjects from construction, so a consumer may subscribe before the first frame.
    Engine::Subject<Engine::Vector3> _StreamDragStart;
    Engine::Subject<Engine::Vector3> _StreamDrag;
    Engine::Subject<Engine::Vector3> _StreamDragEnd;
    bool on_ = false;
    bool armed_ = true;
    bool open_ = false;
};

}  // namespace Tessera::Touch
