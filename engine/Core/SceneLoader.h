// Scenes by build index and name (content/build.json), loaded single or additive. Loads complete at the
// end of the frame that asked for them and report through a one-value stream.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneSource.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"

namespace Engine {

class Runtime;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

class SceneLoader {
public:
    explicit SceneLoader(Runtime& runtime);
    ~SceneLoader();

    // Emits the loaded scene once, at the end of the current frame, then completes.
    Observable<Scene*> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Observable<Scene*> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the end of the frame; emits once it is gone.
    Observable<Unit> UnloadScene(const std::string& name);

    int BuildCount() const;
    // The build index of a scene name, or -1.
    int BuildIndexOf(const std::string& name) const;
    const std::string& BuildName(int index) const;

    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene* SceneAt(std::size_t index) const { return scenes_[index].get(); }

    Observable<Scene*> OnSceneLoaded() const { return loaded_.AsObservable(); }
    Observable<std::string> OnSceneUnloaded() const { return unloaded_.AsObservable(); }

    // Runtime hooks.
    Scene* ActiveSceneOrDefault();
    void ApplyPending();
    void UnloadAll();
    void ForEachLoadedRoot(const std::function<void(SceneObject*)>& fn) const;

private:
    using BuildEntry = SceneSource::BuildEntry;
    struct Request;
    void ReadBuildList() const;
    void Unload(Scene* scene);
    Observable<Scene*> Enqueue(int buildIndex, LoadSceneMode mode);

    Runtime& runtime_;
    mutable std::vector<BuildEntry> build_;
    mutable bool buildRead_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<Request>> pending_;
    Subject<Scene*> loaded_;
    Subject<std::string> unloaded_;
};

}  // namespace Engine
