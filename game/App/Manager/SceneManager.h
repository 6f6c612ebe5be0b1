// The stack of game scenes, bottom first: scenes are loaded on top (additive), replace the others
// (single), reload, or are uncovered again; every step is announced on the scene stream.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"
#include "game/App/Manager/SceneParam.h"
#include "game/Core/Singleton.h"

namespace Tessera::App::Manager {

class SceneManager : public Core::Singleton<SceneManager> {
    TESSERA_TYPE(SceneManager);

public:
    // The instance, created on a persistent object when no scene carries one.
    static SceneManager* Require();

    // Registers a scene root: its name goes on the stack; returns the scene stream.
    Engine::Observable<SceneParam> Add(const std::string& name);
    void Remove(const std::string& name);
    bool IsExist(const std::string& name) const;

    // Shows `name`: loads it when it is not on the stack, otherwise uncovers it.
    void Change(const std::string& name, bool isSingle, std::any param = {});
    void Reload();
    void Back();

    // Only Showed and Hidden.
    Engine::Observable<SceneParam> OnChangeScene();
    const std::string& ActiveName() const { return _ActiveName; }
    const std::vector<std::string>& SceneList() const { return _SceneList; }

private:
    void Emit(const SceneParam& p);
    void EmitChange(const SceneParam& p);
    void ShownStep(const std::string& name, bool isSingle);
    void HiddenStep(const std::string& name);

    std::unique_ptr<Engine::Subject<SceneParam>> _StreamScene;
    std::unique_ptr<Engine::Subject<SceneParam>> _StreamChangeScene;
    std::vector<std::string> _SceneList;
    std::string _ActiveName;
};

}  // namespace Tessera::App::Manager
