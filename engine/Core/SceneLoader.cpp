/*
 * Queues scene loads and unloads and carries them out when ApplyPending runs. A call to load or
 * unload only appends a Request and hands back a stream; ApplyPending takes the requests in order,
 * changes scenes_ and active_, then marks the request done and emits through its subject. Build
 * indices are checked before a load is queued, which lets ApplyPending index build_ directly.
 */
#include "engine/Core/SceneLoader.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Trace.h"

namespace Engine {

// Shared by the queue and by the streams handed out for it, so it lives on after ApplyPending has
// dropped it.
struct SceneLoader::Request {
    int buildIndex = -1;
    std::string unloadName;  // set for an unload request
    LoadSceneMode mode = LoadSceneMode::Single;
    bool done = false;
    Scene* result = nullptr;
    std::shared_ptr<Subject<Scene*>> completed = std::make_shared<Subject<Scene*>>();
};

SceneLoader::SceneLoader(Runtime& runtime) : runtime_(runtime) {}
SceneLoader::~SceneLoader() = default;

void SceneLoader::ReadBuildList() const {
    if (buildRead_) return;
    buildRead_ = true;
    build_ = runtime_.Content().BuildList();
}

int SceneLoader::BuildCount() const {
    ReadBuildList();
    return static_cast<int>(build_.size());
}

const std::string& SceneLoader::BuildName(int index) const {
    ReadBuildList();
    // at() throws std::out_of_range for a bad index; a negative one wraps to a huge unsigned value
    // and is refused as well.
    return build_.at(static_cast<std::size_t>(index)).name;
}

int SceneLoader::BuildIndexOf(const std::string& name) const {
    ReadBuildList();
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

Observable<Scene*> SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) throw std::invalid_argument("no scene named \"" + name + "\" in the build list");
    return Enqueue(index, mode);
}

Observable<Scene*> SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode) {
    ReadBuildList();
    if (buildIndex < 0 || buildIndex >= BuildCount())
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    return Enqueue(buildIndex, mode);
}

// The request is queued at once, whether or not anyone subscribes to the returned stream.
Observable<Scene*> SceneLoader::Enqueue(int buildIndex, LoadSceneMode mode) {
    auto req = std::make_shared<Request>();
    req->buildIndex = buildIndex;
    req->mode = mode;
    pending_.push_back(req);
    return Observable<Scene*>([req](ObserverPtr<Scene*> o) {
        // The subject has already emitted by now, so a late subscriber gets the stored result
        // replayed.
        if (req->done) {
            o->Next(req->result);
            o->Completed();
            return Subscription::Empty();
        }
        return req->completed->AsObservable().Subscribe(o);
    });
}

Observable<Unit> SceneLoader::UnloadScene(const std::string& name) {
    auto req = std::make_shared<Request>();
    req->unloadName = name;
    pending_.push_back(req);
    return Observable<Scene*>([req](ObserverPtr<Scene*> o) {
               if (req->done) {
                   o->Next(nullptr);
                   o->Completed();
                   return Subscription::Empty();
               }
               return req->completed->AsObservable().Subscribe(o);
           })
        .AsUnitObservable();
}

Scene* SceneLoader::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void SceneLoader::SetActiveScene(Scene* scene) {
    // Null and scenes that are not loaded are ignored, leaving the active scene as it was.
    if (scene && scene->IsLoaded()) active_ = scene;
}

Scene* SceneLoader::ActiveSceneOrDefault() {
    if (active_) return active_;
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    return active_;
}

void SceneLoader::Unload(Scene* scene) {
    // The name is copied because the scene is gone by the time the event and unloaded_ need it.
    const std::string name = scene->Name();
    // Cleared first so that SetActiveScene refuses this scene while its objects are being
    // destroyed. The loop below relies on DestroyNow taking each root out of the scene.
    scene->loaded_ = false;
    while (scene->RootCount() > 0) runtime_.DestroyNow(scene->Root(scene->RootCount() - 1));
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    Trace::Event("scene.unload", {{"name", name}});
    unloaded_.OnNext(name);
}

void SceneLoader::ApplyPending() {
    while (!pending_.empty()) {
        auto req = pending_.front();
        // Removed before it runs; a request queued by a callback lands at the back and is handled
        // by this same loop.
        pending_.erase(pending_.begin());
        if (!req->unloadName.empty()) {
            // A name that matches no loaded scene changes nothing, yet the request still completes
            // below.
            if (Scene* s = GetSceneByName(req->unloadName)) Unload(s);
        } else {
            if (req->mode == LoadSceneMode::Single) {
                while (!scenes_.empty()) Unload(scenes_.back().get());
                runtime_.RestartFixedSteps();
            }
            const BuildEntry& entry = build_[static_cast<std::size_t>(req->buildIndex)];
            scenes_.push_back(std::make_unique<Scene>(entry.name, req->buildIndex));
            Scene* scene = scenes_.back().get();
            scene->loaded_ = true;
            // An additive load becomes active only when no scene is active.
            if (req->mode == LoadSceneMode::Single || !active_) active_ = scene;
            Trace::Event("scene.load", {{"name", entry.name}, {"index", req->buildIndex},
                                        {"mode", req->mode == LoadSceneMode::Single ? "single" : "additive"}});
            // The new objects are created into this scene even when another one stays active.
            Scene* previous = active_;
            active_ = scene;
            runtime_.Content().BuildScene(entry.path, *scene);
            active_ = previous;
            req->result = scene;
        }
        // Set before emitting, so that a subscription made inside one of these callbacks takes the
        // replay path. An unload leaves result null, which keeps it out of loaded_.
        req->done = true;
        if (req->result) loaded_.OnNext(req->result);
        req->completed->OnNext(req->result);
        req->completed->OnCompleted();
    }
}

void SceneLoader::UnloadAll() {
    // Requests still waiting are dropped without being carried out.
    pending_.clear();
    while (!scenes_.empty()) Unload(scenes_.back().get());
}

void SceneLoader::ForEachLoadedRoot(const std::function<void(SceneObject*)>& fn) const {
    // Pointers are gathered before the first call, so fn may add roots or scenes without
    // disturbing the loops. Each root must stay alive until its turn.
    std::vector<SceneObject*> roots;
    for (auto& s : scenes_)
        for (std::size_t i = 0; i < s->RootCount(); ++i) roots.push_back(s->Root(i));
    Scene& persistent = runtime_.PersistentScene();
    for (std::size_t i = 0; i < persistent.RootCount(); ++i) roots.push_back(persistent.Root(i));
    for (SceneObject* r : roots) fn(r);
}

}  // namespace Engine
