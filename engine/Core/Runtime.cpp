/*
 * Drives one game through its frames and carries its objects from creation to destruction. A frame
 * advances the clocks, then hands control to input, starts, fixed steps, updates, tweens,
 * animation, late updates, effects and drawing, and ends by destroying what was asked for and
 * applying scene loads. Creation calls feed the start queue, the start pass feeds the three update
 * lists, and delayed calls wait in heaps that the update phase drains. Callbacks may create or
 * destroy objects midway, so loops lean on snapshots, indices and weak handles. The free functions
 * at the end forward to the thread's current runtime.
 */
#include "engine/Core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/PhysicsWorld.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/SceneSource.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Pointer.h"
#include "engine/React/Scheduling.h"

namespace Engine {

namespace {
// Runtimes on one thread nest: each remembers the one it replaced and puts it back when destroyed,
// so they must be destroyed in reverse order of creation.
thread_local Runtime* current = nullptr;
// Constant-initialised, so the assembly may install itself during static initialisation.
Runtime::Assembler assembler = nullptr;

// Visits a parent before its children, depth first. The callable is passed down by reference, so
// state it keeps is shared by the whole walk.
template <class F>
void ForEachObject(SceneObject* root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root->ChildCount(); ++i) ForEachObject(root->Child(i), f);
}

// A handle that nothing but its own disposed flag hangs on.
Subscription NewHandle() {
    return Subscription([] {});
}
}  // namespace

// Becomes current before building its parts, so code they run can already reach it through
// Require().
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    previous_ = current;
    current = this;
    // The resolved folders are written back, so Options() reports the folders in use rather than
    // the empty strings passed in.
    if (options_.contentRoot.empty()) options_.contentRoot = TESSERA_CONTENT_DIR;
    if (options_.dataDir.empty()) options_.dataDir = Settings::DefaultDataDir();
    settings_ = std::make_unique<Settings>(options_.contentRoot + "/settings", options_.dataDir);
    trace_ = std::make_unique<Trace>(options_.traceFile, options_.traceAppend);
    random_ = std::make_unique<Random>(options_.seed);
    pointer_ = std::make_unique<Pointer>();
    physics_ = std::make_unique<NullPhysicsWorld>();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    store_ = std::make_unique<Scene>("AssetStore", -1);
    store_->isStore_ = true;
    scenes_ = std::make_unique<SceneLoader>(*this);
    // The scene loader and a stand-by physics world exist by now, so the assembler may replace the
    // physics or install content. The step settings are read afterwards and overwrite any step
    // length or step limit it sets.
    if (assembler) assembler(*this);
    fixedDt_ = settings_->GetFloat("physics", "fixedTimestep", 0.02f);
    maxSteps_ = settings_->GetInt("physics", "maxStepsPerFrame", 5);
}

// Persistent roots go last to first. The count is read again each time, so a root added by a
// teardown callback is destroyed too, and a second call finds nothing left to do.
void Runtime::Shutdown() {
    scenes_->UnloadAll();
    while (persistent_->RootCount() > 0) DestroyNow(persistent_->Root(persistent_->RootCount() - 1));
}

// The order matters: object callbacks run first, while services and schedulers still exist, then
// pending calls are dropped, then scenes, content and services go. The runtime stays current until
// the last line, so destructors run from here can still use Require().
Runtime::~Runtime() {
    Shutdown();
    endOfFrame_.clear();
    timers_.clear();
    frameActions_.clear();
    // Swapped out before they go: what a call captured may ask for more calls as it is let go.
    std::vector<Scheduled>().swap(scheduled_);
    watchers_.clear();
    scenes_.reset();
    content_.reset();
    store_.reset();
    persistent_.reset();
    // Holds plain pointers into services_, so it is emptied before the services they point at are
    // freed.
    phaseOrder_.clear();
    while (!services_.empty()) services_.pop_back();
    phaseOrder_.clear();  // a service may have asked for another while it was torn down
    serviceIndex_.clear();
    physics_.reset();
    current = previous_;
}

Runtime* Runtime::Current() { return current; }

// For code that cannot work without a runtime; Current() is the variant that may return null.
Runtime& Runtime::Require() {
    if (!current) throw std::logic_error("no runtime is running on this thread");
    return *current;
}

// One assembler serves all threads, and it affects only runtimes constructed after this call.
void Runtime::SetAssembler(Assembler a) { assembler = a; }

SceneSource& Runtime::Content() {
    if (!content_) throw std::logic_error("the runtime has no content: no assembly installed a scene source");
    return *content_;
}

// Frees the earlier source, so references obtained from Content() before this are no longer valid.
void Runtime::SetContent(std::unique_ptr<SceneSource> content) { content_ = std::move(content); }

// A null world becomes the null implementation, because the physics phase calls physics_ without
// testing it.
void Runtime::SetPhysics(std::unique_ptr<PhysicsWorld> world) {
    physics_ = world ? std::move(world) : std::make_unique<NullPhysicsWorld>();
}

Scene* Runtime::ActiveScene() const { return scenes_->ActiveSceneOrDefault(); }

// ---- frame loop ----

void Runtime::Frame() { Frame(options_.frameTime); }

// A real gap of 0.5 s counts as 0.1 s, and at time scale 0.5 the game clock then moves by 0.05 s.
// The frame number rises before any phase, so callbacks and streams see the number of the frame
// they run in.
void Runtime::Frame(double realElapsed) {
    inFrame_ = true;
    // Clocks add up in double so long runs and fixed-step counts stay exact to the frame.
    const double unscaled = std::clamp(realElapsed, 0.0, 0.1);
    const double scaled = unscaled * timeScale_;
    unscaledDt_ = static_cast<float>(unscaled);
    dt_ = static_cast<float>(scaled);
    // Kept in double beside the float dt_ because the fixed-step accumulator adds it up over many
    // frames.
    scaledDt_ = scaled;
    now_ += scaled;
    unscaledNow_ += unscaled;
    ++frameCount_;

    pointer_->BeginFrame(frameCount_);
    RunServices(FramePhase::Input);
    StartPass();
    PhysicsPhase();
    UpdatePhase();
    RunServices(FramePhase::Tweens);
    RunServices(FramePhase::Animation);
    LatePhase();
    RunServices(FramePhase::Effects);
    if (!options_.headless) RunServices(FramePhase::Draw);
    EndOfFrame();
    inFrame_ = false;
}

void Runtime::AddService(std::unique_ptr<RuntimeService> service) {
    const ServiceOrder slot = service->Order();
    // Finding the position after equal slots keeps creation order within a slot. It also means
    // that a service sharing the slot of the one being called lands after it and still joins this
    // phase.
    const auto at = std::upper_bound(phaseOrder_.begin(), phaseOrder_.end(), slot,
                                     [](ServiceOrder s, const RuntimeService* other) { return s < other->Order(); });
    // A service created while a phase runs joins it if its slot is still to come; one that lands before
    // the cursor waits for the next phase, and the cursor keeps pointing at the service being called.
    if (inServices_ && at <= phaseOrder_.begin() + static_cast<std::ptrdiff_t>(phaseCursor_)) ++phaseCursor_;
    // Comes after the cursor check, because inserting may invalidate the iterator that check
    // compares.
    phaseOrder_.insert(at, service.get());
    services_.push_back(std::move(service));
}

// Walks by index and reads the size each time, since OnPhase may create a service and grow the
// list. The one cursor is shared, so phases must not nest.
void Runtime::RunServices(FramePhase phase) {
    inServices_ = true;
    for (phaseCursor_ = 0; phaseCursor_ < phaseOrder_.size(); ++phaseCursor_) phaseOrder_[phaseCursor_]->OnPhase(phase, dt_);
    inServices_ = false;
}

// Runs Start once for each waiting component, in order of instance id. Handles whose component is
// gone sort as id 0 and are skipped. Those queued during the pass are appended in the order they
// were queued, without sorting.
void Runtime::StartPass() {
    std::vector<Ref<Component>> pass = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(pass.begin(), pass.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        return (x ? x->InstanceId() : 0) < (y ? y->InstanceId() : 0);
    });
    for (std::size_t i = 0;; ++i) {
        if (i == pass.size()) {
            if (startQueue_.empty()) break;
            // Components created by a Start() start in this same pass.
            for (auto& r : startQueue_) pass.push_back(r);
            startQueue_.clear();
        }
        Component* c = pass[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped here because it is inactive can be
        // queued again when it is next enabled.
        c->queuedForStart_ = false;
        if (c->started_ || !c->IsActiveAndEnabled() || c->Object()->IsDestroyRequested()) continue;
        // Set before the call, so disabling and enabling itself inside Start() does not queue it a
        // second time.
        c->started_ = true;
        Ref<Component> ref = c;
        c->Start();
        // Start() may have destroyed the component, so its flags are read only if the handle still
        // holds.
        if (!ref) continue;
        // Joining the lists only here guarantees that Start precedes the first update callback.
        // The physics, update and late phases follow this pass, so a new component gets its first
        // callbacks in the same frame.
        if (c->callsFixedUpdate_) fixedList_.push_back(ref);
        if (c->callsUpdate_) updateList_.push_back(ref);
        if (c->callsLateUpdate_) lateList_.push_back(ref);
    }
}

namespace {
// Calls `call` on every live, active component of `list`, resolving each handle once. A component whose base
// callback ran (it does not override it) is dropped the next time round, before it is called again, so
// nothing of a component is read after its own call: the call may have destroyed it.
template <bool Component::*Calls, class Call>
void RunList(std::vector<Ref<Component>>& list, Call call) {
    const std::size_t count = list.size();  // only the start pass adds to the lists, never a callback
    bool sweep = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].Get();
        if (!c || !(c->*Calls)) {
            sweep = true;
            continue;
        }
        // An inactive component stays in the list uncalled, so it keeps its place in the order
        // when it becomes active again.
        if (c->IsActiveAndEnabled()) call(c);
    }
    // Erasing waits until the loop is over so that no index shifts, and is skipped when nothing
    // was found to drop.
    if (sweep) std::erase_if(list, [](const Ref<Component>& r) { return !r || !(r.Get()->*Calls); });
}
}  // namespace

// Spends game time in equal steps. With a 0.02 s step and 1/60 s frames, the first frame gathers
// 0.0167 and takes no step, the second reaches 0.0333, takes one and carries 0.0133 over; six
// frames give five steps. If 0.2 s arrives at once with a limit of five, five steps run and the
// remaining 0.1 s is dropped.
void Runtime::PhysicsPhase() {
    accumulator_ += scaledDt_;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short, which would
    // otherwise shift the step to the next frame.
    while (accumulator_ + 1e-9 >= fixedDt_ && steps < maxSteps_) {
        accumulator_ -= fixedDt_;
        ++steps;
        // While this is set DeltaTime() returns the fixed step, for the callbacks, the stream and
        // the contact events alike.
        inFixedStep_ = true;
        RunList<&Component::callsFixedUpdate_>(fixedList_, [](Component* c) { c->FixedUpdate(); });
        // Sends the frame number, not a step number, so several steps in one frame send the same
        // value.
        fixedStream_.OnNext(frameCount_);
        const auto stepStart = std::chrono::steady_clock::now();
        physics_->SyncBeforeStep();
        physics_->Step(fixedDt_);
        physics_->SyncAfterStep();
        physicsStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        // Runs after the results are synced back, and outside the timed span, so time spent in
        // handlers does not count as simulation.
        physics_->DispatchEvents();
        inFixedStep_ = false;
    }
    // A frame that fell far behind drops the steps it could not take rather than spiralling.
    if (steps == maxSteps_ && accumulator_ >= fixedDt_) accumulator_ = 0;
}

void Runtime::UpdatePhase() {
    RunList<&Component::callsUpdate_>(updateList_, [](Component* c) { c->Update(); });
    updateStream_.OnNext(frameCount_);

    // The count is fixed first, so a watcher added by a check first runs next frame.
    const std::size_t watcherCount = watchers_.size();
    for (std::size_t i = 0; i < watcherCount; ++i)
        if (!watchers_[i].handle.IsDisposed()) watchers_[i].check();
    // Disposed watchers are removed only after the loop, so a check may cancel itself or another
    // without moving entries under the index.
    std::erase_if(watchers_, [](const Watcher& w) { return w.handle.IsDisposed(); });

    // Only what was due before this phase began runs now: a zero delay scheduled from inside a callback
    // waits for the next frame instead of spinning this one forever.
    const std::uint64_t firstNew = seq_;
    RunDue(frameActions_, static_cast<double>(frameCount_), firstNew);
    // Shares the cut-off taken before the frame actions, so a zero-delay timer set by one of those
    // also waits for the next frame.
    RunDue(timers_, now_ + 1e-9, firstNew);
}

// Runs due calls by time, then by order of request. Among equal times older requests come first,
// so stopping at the first new one leaves no older call of that time behind it.
void Runtime::RunDue(std::vector<Due>& heap, double until, std::uint64_t firstNew) {
    while (!heap.empty() && heap.front().at <= until && heap.front().seq < firstNew) {
        // The greater-than comparison makes this a min-heap; the pop moves the earliest entry to
        // the back, where it is read and removed.
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        const std::uint32_t slot = heap.back().slot;
        heap.pop_back();
        // Moved out and its slot freed first: the call may schedule more, into this very slot.
        Scheduled call = std::move(scheduled_[slot]);
        scheduled_[slot] = {};
        freeScheduled_.push_back(slot);
        // Cancelling only disposes the handle, so a cancelled call keeps its heap entry and slot
        // until its time comes and is then dropped unrun.
        if (!call.handle.IsDisposed()) call.fn();
        call.handle.Dispose();
    }
}

void Runtime::LatePhase() {
    RunList<&Component::callsLateUpdate_>(lateList_, [](Component* c) { c->LateUpdate(); });
    lateStream_.OnNext(frameCount_);
}

void Runtime::EndOfFrame() {
    // Taken out first, so a call that asks for the end of the frame again waits for the next one
    // instead of extending this loop.
    auto waiters = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& [fn, handle] : waiters) {
        if (!handle.IsDisposed()) fn();
        handle.Dispose();
    }

    // A scene load may ask for more destruction (a duplicate singleton removing itself): it happens
    // in this same frame boundary, before any of the new objects' first frames.
    do {
        // Indexed with the size read each time, because destroying one component may queue more. A
        // handle already dead gives null, which DestroyNow ignores.
        for (std::size_t i = 0; i < destroyComponentQueue_.size(); ++i) DestroyNow(destroyComponentQueue_[i].Get());
        destroyComponentQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(destroyQueue_[i].Get());
        destroyQueue_.clear();
        scenes_->ApplyPending();
    } while (!destroyQueue_.empty() || !destroyComponentQueue_.empty());
}

// ---- schedulers ----

Subscription Runtime::Schedule(std::vector<Due>& heap, double at, std::function<void()> fn) {
    std::uint32_t slot;
    // Reuses slots of finished calls, so the table grows only to the largest number of calls
    // waiting at once.
    if (freeScheduled_.empty()) {
        slot = static_cast<std::uint32_t>(scheduled_.size());
        scheduled_.emplace_back();
    } else {
        slot = freeScheduled_.back();
        freeScheduled_.pop_back();
    }
    Subscription handle = NewHandle();
    scheduled_[slot] = Scheduled{std::move(fn), handle};
    // Both heaps draw on one counter, which breaks ties in order of request and lets a single
    // cut-off value serve both.
    heap.push_back(Due{at, seq_++, slot});
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
    return handle;
}

// Counts on the scaled clock: 1.5 s asked for at 10 is due at 11.5, which takes three unscaled
// seconds at time scale 0.5, and the clock stands still at time scale 0. Negative delays count as
// zero.
Subscription Runtime::AfterSeconds(double seconds, std::function<void()> fn) {
    return Schedule(timers_, now_ + std::max(0.0, seconds), std::move(fn));
}

// Asked for during a Start() in frame 10, zero frames means the update phase of frame 10 and one
// frame means that of frame 11. Negative counts act as zero.
Subscription Runtime::AfterFrames(int frames, std::function<void()> fn) {
    return Schedule(frameActions_, static_cast<double>(frameCount_ + std::max(0, frames)), std::move(fn));
}

// These run in order of request, before the frame's queued destruction and scene loads.
Subscription Runtime::AtEndOfFrame(std::function<void()> fn) {
    Subscription handle = NewHandle();
    endOfFrame_.push_back(Scheduled{std::move(fn), handle});
    return handle;
}

Subscription Runtime::AddWatcher(std::function<void()> check) {
    Subscription handle = NewHandle();
    watchers_.push_back(Watcher{std::move(check), handle});
    return handle;
}

// ---- lifecycle ----

void Runtime::OnComponentAdded(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    // On an inactive object nothing runs yet, not even Awake; that waits until the object becomes
    // active.
    if (c->object_->ActiveInHierarchy()) ActivateComponent(c);
}

// Brings a component as far through Awake, OnEnable and the start queue as its state allows. The
// flags record what has been done, so repeated calls continue rather than repeat.
void Runtime::ActivateComponent(Component* c) {
    Ref<Component> ref = c;
    SceneObject* obj = c->object_;
    if (c->destroyed_ || !obj->ActiveInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake() may destroy the component or switch its object off. The handle is tested first,
        // because the other tests read memory that may be gone.
        if (!ref || c->destroyed_ || !obj->ActiveInHierarchy()) return;
    }
    // A disabled behaviour is awoken but goes no further; a component that is not a behaviour has
    // its enabled flag ignored.
    if ((c->enabled_ || !c->IsBehaviour()) && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!ref || c->destroyed_) return;
    }
    // Tests enableCalled_ afresh, since OnEnable() may have disabled the component again.
    if (c->enableCalled_ && !c->started_ && !c->queuedForStart_) {
        c->queuedForStart_ = true;
        startQueue_.push_back(ref);
    }
}

// Pairs each OnDisable with an earlier OnEnable. The flag is cleared before the call so that a
// nested disable does nothing, and started_ is kept so that enabling again does not repeat Start.
void Runtime::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    c->OnDisable();
}

void Runtime::Activate(SceneObject* root) {
    if (!root->ActiveInHierarchy()) return;
    OnActiveChanged(root, true);
}

void Runtime::OnActiveChanged(SceneObject* root, bool nowActive) {
    // Snapshot first: the callbacks may reshape the tree.
    std::vector<Ref<Component>> targets;
    ForEachObject(root, [&](SceneObject* o) {
        // Passes over objects whose state differs from the change, such as a child that is
        // switched off itself when its parent is turned on.
        if (o->ActiveInHierarchy() != nowActive) return;
        for (std::size_t i = 1; i < o->ComponentCount(); ++i) targets.emplace_back(o->ComponentAt(i));
    });
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        if (nowActive)
            ActivateComponent(c);
        else if (!c->object_->ActiveInHierarchy())
            DisableComponent(c);
    }
}

// Does not store the new value: ActivateComponent reads enabled_, so the caller must set it before
// calling this.
void Runtime::SetComponentEnabled(Component* c, bool enabled) {
    if (!c->IsBehaviour() || c->destroyed_) return;
    if (enabled)
        ActivateComponent(c);
    else
        DisableComponent(c);
}

void Runtime::Destroy(SceneObject* object, double delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0) {
        // The weak handle lets the object disappear before the delay is over; the late call then
        // gets null and returns.
        Ref<SceneObject> ref = object;
        AfterSeconds(delaySeconds, [this, ref] { Destroy(ref.Get()); });
        return;
    }
    if (object->destroyRequested_) return;
    // Set at once although destruction waits for the end of the frame: it stops a second queue
    // entry and keeps the start pass from starting components of this object.
    object->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->destroyRequested_) return;
    if (dynamic_cast<Transform*>(component)) throw std::logic_error("a transform cannot be destroyed on its own");
    component->destroyRequested_ = true;
    destroyComponentQueue_.emplace_back(component);
}

// Runs the teardown callbacks without freeing this object. It is marked first so that nested
// destroy calls return at once, children are finished before their parent, and the object's
// components are disabled before the first of them gets OnDestroy.
void Runtime::DestroyTree(SceneObject* o) {
    o->destroyed_ = true;
    o->destroyRequested_ = true;
    std::vector<Ref<SceneObject>> children;
    for (std::size_t i = 0; i < o->ChildCount(); ++i) children.emplace_back(o->Child(i));
    for (auto& child : children)
        if (SceneObject* c = child.Get(); c && !c->destroyed_) DestroyTree(c);
    std::vector<Ref<Component>> comps;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) comps.emplace_back(o->ComponentAt(i));
    for (auto& r : comps)
        if (Component* c = r.Get(); c && !c->destroyed_) DisableComponent(c);
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        // A component that was never awoken, for instance on an object that was never active, gets
        // no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        c->subscriptions_.Dispose();
    }
    o->subscriptions_.Dispose();
}

void Runtime::DestroyNow(SceneObject* object) {
    if (!object || object->destroyed_) return;
    Ref<SceneObject> ref = object;
    DestroyTree(object);
    // Detaching hands back ownership and the reset frees the object. The handle is tested because
    // a teardown callback may already have freed it.
    if (ref) object->DetachFromParent().reset();
}

void Runtime::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) throw std::logic_error("a transform cannot be destroyed on its own");
    Ref<Component> ref = c;
    DisableComponent(c);
    if (!ref) return;
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    c->subscriptions_.Dispose();
    SceneObject* o = c->object_;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // Erasing drops the object's ownership, so the pointer must not be used after this.
    if (it != list.end()) list.erase(it);
}

// Collects handles first, then tests each component just before its call, so one that an earlier
// call disabled or destroyed is left out.
void Runtime::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> all;
    scenes_->ForEachLoadedRoot([&](SceneObject* root) {
        ForEachObject(root, [&](SceneObject* o) {
            for (std::size_t i = 1; i < o->ComponentCount(); ++i) all.emplace_back(o->ComponentAt(i));
        });
    });
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) fn(c);
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Runtime::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent();
    if (object->scene_ == persistent_.get()) return;
    // Holds ownership while the tree belongs to no scene; it must reach the persistent roots below
    // or the tree would be freed on return.
    auto self = object->DetachFromParent();
    object->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(self));
}

// These need a runtime on the calling thread and throw without one, even when the pointer is null.
void Destroy(SceneObject* object, double delaySeconds) { Runtime::Require().Destroy(object, delaySeconds); }
void Destroy(Component* component) { Runtime::Require().Destroy(component); }
void DestroyNow(SceneObject* object) { Runtime::Require().DestroyNow(object); }
void DestroyNow(Component* component) { Runtime::Require().DestroyNow(component); }
void DontDestroyOnLoad(SceneObject* object) { Runtime::Require().DontDestroyOnLoad(object); }

namespace Scheduling {
Subscription AfterSeconds(double seconds, std::function<void()> fn) {
    return Runtime::Require().AfterSeconds(seconds, std::move(fn));
}
Subscription AfterFrames(int frames, std::function<void()> fn) {
    return Runtime::Require().AfterFrames(frames, std::move(fn));
}
double UnscaledNow() { return Runtime::Require().UnscaledNow(); }
// The stream belongs to the runtime that is current at the time of the call, so the reference must
// not outlive that runtime.
Subject<long>& UpdateStream() { return Runtime::Require().UpdateStream(); }
Subject<long>& FixedUpdateStream() { return Runtime::Require().FixedUpdateStream(); }
Subject<long>& LateUpdateStream() { return Runtime::Require().LateUpdateStream(); }
Subscription AddWatcher(std::function<void()> check) { return Runtime::Require().AddWatcher(std::move(check)); }
}  // namespace Scheduling

}  // namespace Engine
