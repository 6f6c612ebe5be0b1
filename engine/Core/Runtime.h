// Owns everything of one running game: scenes, clocks, schedulers, physics, assets and services,
// and runs the frame loop in its fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <deque>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeService.h"
#include "engine/React/Subject.h"
#include "engine/React/Subscription.h"

namespace Engine {

class AssetDatabase;
class Component;
class PhysicsWorld;
class Pointer;
class Random;
class Scene;
class SceneLoader;
class SceneObject;
class SceneSource;
class Settings;
class Trace;

struct RuntimeOptions {
    std::string contentRoot;  // empty: the built-in content folder
    std::string dataDir;      // empty: the per-user data folder
    std::string traceFile;    // empty: no trace file (the trace is still kept in memory)
    bool traceAppend = false; // write on after what the trace file holds
    bool headless = true;
    double frameTime = 1.0 / 60.0;  // fixed frame time of headless runs
    std::uint64_t seed = 0;         // seed of the shared random source
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    // Tears the scenes and the objects that survive loads down with their callbacks, while every service is
    // still there; the destructor does it too. Tools call it first to see what the teardown logs and traces.
    void Shutdown();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs on every new runtime once its own parts exist, to install what the layers above provide (the content).
    using Assembler = void (*)(Runtime& runtime);
    static void SetAssembler(Assembler assembler);

    // The runtime of this thread's game (the most recently created one still alive).
    static Runtime* Current();
    static Runtime& Require();

    // One frame. Headless runs use the fixed frame time; a windowed loop passes the real elapsed seconds.
    void Frame();
    void Frame(double realElapsed);
    bool InFrame() const { return inFrame_; }

    const RuntimeOptions& Options() const { return options_; }
    // The content this runtime builds scenes from, installed by the assembly when the runtime is made.
    SceneSource& Content();
    void SetContent(std::unique_ptr<SceneSource> content);
    // The installed content as the asset database it is (defined by the assets layer, which owns the type).
    AssetDatabase& Assets();
    Settings& GetSettings() { return *settings_; }
    SceneLoader& Scenes() { return *scenes_; }
    Pointer& Input() { return *pointer_; }
    Trace& GetTrace() { return *trace_; }
    Random& GetRandom() { return *random_; }
    PhysicsWorld& Physics() { return *physics_; }
    void SetPhysics(std::unique_ptr<PhysicsWorld> world);

    // Clocks.
    double Now() const { return now_; }
    float DeltaTime() const { return inFixedStep_ ? fixedDt_ : dt_; }
    double UnscaledNow() const { return unscaledNow_; }
    float UnscaledDeltaTime() const { return unscaledDt_; }
    long FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float FixedDeltaTime() const { return fixedDt_; }
    void SetFixedDeltaTime(float dt) { fixedDt_ = dt; }
    // A scene loaded alone starts the fixed steps afresh: it plays the same however long the program ran.
    void RestartFixedSteps() { accumulator_ = 0; }
    void SetMaxStepsPerFrame(int n) { maxSteps_ = n; }
    // Wall-clock seconds spent in the simulation itself so far (world sync and step; neither the
    // physics-step callbacks nor the contact events they lead to), for profiling: never read by the game.
    double PhysicsStepSeconds() const { return physicsStepSeconds_; }

    // Schedulers.
    Subscription AfterSeconds(double seconds, std::function<void()> fn);
    Subscription AfterFrames(int frames, std::function<void()> fn);
    Subscription AtEndOfFrame(std::function<void()> fn);
    // A check run every update phase after the per-frame stream (value watchers).
    Subscription AddWatcher(std::function<void()> check);
    Subject<long>& UpdateStream() { return updateStream_; }
    Subject<long>& FixedUpdateStream() { return fixedStream_; }
    Subject<long>& LateUpdateStream() { return lateStream_; }

    // Services: one instance per type, created on first request, called at their frame phases in the
    // order of their ServiceOrder slots.
    template <class T>
    T& Service() {
        auto it = serviceIndex_.find(typeid(T));
        if (it != serviceIndex_.end()) return static_cast<T&>(*it->second);
        auto svc = std::make_unique<T>(*this);
        T& ref = *svc;
        serviceIndex_.emplace(typeid(T), svc.get());
        AddService(std::move(svc));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = serviceIndex_.find(typeid(T));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Object lifecycle.
    void Destroy(SceneObject* object, double delaySeconds = 0);
    void Destroy(Component* component);
    void DestroyNow(SceneObject* object);
    void DestroyNow(Component* component);
    // Runs the creation calls of a freshly built tree (Awake, OnEnable, queue for Start), parent first.
    void Activate(SceneObject* root);
    void OnComponentAdded(Component* component);
    void SetComponentEnabled(Component* component, bool enabled);
    void OnActiveChanged(SceneObject* root, bool nowActive);
    // Application events for every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Scenes and objects: the scene new objects go to, and the scene of objects that survive loads.
    Scene* ActiveScene() const;
    Scene& PersistentScene() { return *persistent_; }
    Scene& StoreScene() { return *store_; }
    void DontDestroyOnLoad(SceneObject* object);

private:
    friend class SceneLoader;
    // A scheduled call waits in a heap by its key alone (the due time, or frame, then the order it was asked
    // for in), so sifting moves a few bytes; the call itself waits in `scheduled_` at `slot`.
    struct Due {
        double at;
        std::uint64_t seq;
        std::uint32_t slot;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };
    // The handle handed out is the call's own: disposed means cancelled, and it is disposed once the call ran,
    // so the lists holding it can let it go.
    struct Scheduled {
        std::function<void()> fn;
        Subscription handle;
    };
    struct Watcher {
        std::function<void()> check;
        Subscription handle;
    };

    Subscription Schedule(std::vector<Due>& heap, double at, std::function<void()> fn);
    void RunDue(std::vector<Due>& heap, double until, std::uint64_t firstNew);

    void StartPass();
    void PhysicsPhase();
    void UpdatePhase();
    void LatePhase();
    void EndOfFrame();
    void AddService(std::unique_ptr<RuntimeService> service);
    void RunServices(FramePhase phase);
    void ActivateComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyTree(SceneObject* object);
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);

    RuntimeOptions options_;
    Runtime* previous_ = nullptr;
    bool inFrame_ = false;
    bool inFixedStep_ = false;

    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<SceneSource> content_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> store_;

    double now_ = 0, unscaledNow_ = 0, accumulator_ = 0, scaledDt_ = 0;
    float dt_ = 0, unscaledDt_ = 0, timeScale_ = 1, fixedDt_ = 0.02f;
    int maxSteps_ = 5;
    double physicsStepSeconds_ = 0;
    long frameCount_ = 0;
    std::uint64_t seq_ = 0;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> fixedList_, updateList_, lateList_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<Due> timers_, frameActions_;  // min-heaps
    std::vector<Scheduled> scheduled_;
    std::vector<std::uint32_t> freeScheduled_;
    std::vector<Scheduled> endOfFrame_;
    // A deque, so a check runs in place while others are added behind it.
    std::deque<Watcher> watchers_;

    Subject<long> updateStream_, fixedStream_, lateStream_;

    // In creation order: teardown runs in reverse.
    std::vector<std::unique_ptr<RuntimeService>> services_;
    // The same services sorted by slot, creation order within a slot: the order phases call them in.
    std::vector<RuntimeService*> phaseOrder_;
    std::size_t phaseCursor_ = 0;  // the service a phase is calling
    bool inServices_ = false;
    std::unordered_map<std::type_index, RuntimeService*> serviceIndex_;
};

// Shorthands on the current runtime.
void Destroy(SceneObject* object, double delaySeconds = 0);
void Destroy(Component* component);
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine
