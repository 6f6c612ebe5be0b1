/*
 * Keeps the stack of scene names and drives changes between them through the scene loader. Change
 * either loads a new scene or uncovers one already on the stack, and announces the start on the
 * scene stream. The animating scene then invokes the callback carried by the event, which leads to
 * ShownStep or HiddenStep, where other scenes are unloaded and the end is announced. These steps
 * run later than Change itself, so they look at the stack as it is by then.
 */
#include "game/App/Manager/SceneManager.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER(SceneManager);
TESSERA_CONTENT_NAME(SceneManager, "App.Manager.SceneManager");

namespace {
Engine::SceneLoader& Loader() { return Engine::Runtime::Require().Scenes(); }
}  // namespace

SceneManager* SceneManager::Require() {
    if (SceneManager* m = Instance()) return m;
    Engine::SceneObject* holder = Engine::SceneObject::Create("SceneManager");
    Engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<SceneManager>();
}

Engine::Observable<SceneParam> SceneManager::Add(const std::string& name) {
    _SceneList.push_back(name);
    // Only the first scene to register sets the active name here; later it follows Change.
    if (_ActiveName.empty()) _ActiveName = name;
    if (!_StreamScene) _StreamScene = std::make_unique<Engine::Subject<SceneParam>>();
    return _StreamScene->AsObservable();
}

// Removes one entry at most and leaves the active name alone; an unknown name is ignored.
void SceneManager::Remove(const std::string& name) {
    auto it = std::find(_SceneList.begin(), _SceneList.end(), name);
    if (it != _SceneList.end()) _SceneList.erase(it);
}

bool SceneManager::IsExist(const std::string& name) const {
    return std::find(_SceneList.begin(), _SceneList.end(), name) != _SceneList.end();
}

Engine::Observable<SceneParam> SceneManager::OnChangeScene() {
    if (!_StreamChangeScene) _StreamChangeScene = std::make_unique<Engine::Subject<SceneParam>>();
    return _StreamChangeScene->AsObservable();
}

void SceneManager::Emit(const SceneParam& p) {
    // Before the first Add there is no stream, and the event is dropped.
    if (_StreamScene) _StreamScene->OnNext(p);
}

void SceneManager::EmitChange(const SceneParam& p) {
    Emit(p);
    if (_StreamChangeScene) _StreamChangeScene->OnNext(p);
}

void SceneManager::Change(const std::string& name, bool isSingle, std::any param) {
    // The callbacks run after this call returns, so they test this reference before touching the
    // manager.
    Engine::Ref<SceneManager> self = this;
    if (!IsExist(name) && Loader().BuildIndexOf(name) < 0) {
        // Bad content (a misspelt scene name) must not block every scene's input or end the game.
        Engine::Log::Error("scene change to '" + name + "': no such scene in the build list");
        return;
    }
    // Set before the loading or fade ends, so a Reload in between targets the new scene.
    _ActiveName = name;
    if (!IsExist(name)) {
        Emit({SceneEvent::PreLoad, name, 0, {}, {}});
        Loader()
            .LoadScene(name, isSingle ? Engine::LoadSceneMode::Single : Engine::LoadSceneMode::Additive)
            .Subscribe([self, name, isSingle, param](Engine::Scene*) {
                if (!self) return;
                // The priority is the stack size once loading is done, not when the change was
                // requested.
                SceneParam loaded{SceneEvent::Loaded, name, static_cast<int>(self->_SceneList.size()),
                                  [self, name, isSingle] {
                                      if (self) self->ShownStep(name, isSingle);
                                  },
                                  param};
                self->Emit(loaded);
                // Only a scene root runs the fade that completes the change; without one the change would
                // never be shown and every scene's input would stay blocked.
                if (!self->IsExist(name)) {
                    Engine::Log::Warning("scene '" + name + "' has no scene root: shown without a fade-in");
                    self->ShownStep(name, isSingle);
                }
            });
        return;
    }
    // Nothing is unloaded yet: the scenes above stay until the callback runs HiddenStep.
    Emit({SceneEvent::Hide, name, static_cast<int>(_SceneList.size()),
          [self, name] {
              if (self) self->HiddenStep(name);
          },
          param});
}

void SceneManager::ShownStep(const std::string& name, bool isSingle) {
    EmitChange({SceneEvent::Showed, name, 0, {}, {}});
    if (!isSingle) return;
    Engine::SceneLoader& loader = Loader();
    // The top entry is normally spared: with three names and three loaded scenes, the count is 2.
    // The test for zero keeps the unsigned subtraction from wrapping.
    const std::size_t count = std::min(_SceneList.size(), loader.SceneCount() > 0 ? loader.SceneCount() - 1 : 0);
    // Copied, because a Remove during unloading would invalidate iterators into the list.
    const std::vector<std::string> below(_SceneList.begin(), _SceneList.begin() + static_cast<long>(count));
    for (const std::string& other : below)
        if (other != name && loader.GetSceneByName(other)) loader.UnloadScene(other);
}

void SceneManager::HiddenStep(const std::string& name) {
    auto it = std::find(_SceneList.begin(), _SceneList.end(), name);
    // If the target left the stack during the fade, nothing is unloaded and no Hidden event
    // follows.
    if (it == _SceneList.end()) return;
    // Uncovering B in the stack A, B, C unloads only C. This is a copy for the same reason as in
    // ShownStep.
    const std::vector<std::string> above(it + 1, _SceneList.end());
    Engine::SceneLoader& loader = Loader();
    for (const std::string& other : above)
        if (loader.GetSceneByName(other)) loader.UnloadScene(other);
    // The event names the scene that was uncovered, not those unloaded.
    EmitChange({SceneEvent::Hidden, name, 0, {}, {}});
}

// Skips the PreLoad and Loaded events and the fade callback, announcing Showed as soon as the
// scene is loaded. The name is copied so that a later Change cannot alter which scene is
// announced.
void SceneManager::Reload() {
    Engine::Ref<SceneManager> self = this;
    const std::string name = _ActiveName;
    Loader().LoadScene(name, Engine::LoadSceneMode::Single).Subscribe([self, name](Engine::Scene*) {
        if (self) self->EmitChange({SceneEvent::Showed, name, 0, {}, {}});
    });
}

void SceneManager::Back() {
    // With fewer than two entries there is nothing beneath, and the index below would wrap.
    if (_SceneList.size() <= 1) return;
    // The target is already on the stack, so Change takes its uncovering branch, where the single
    // flag has no effect.
    Change(_SceneList[_SceneList.size() - 2], false, {});
}

}  // namespace Tessera::App::Manager
