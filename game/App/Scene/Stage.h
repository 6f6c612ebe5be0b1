// The stage scene's root: opens the stage the saved progress names, instantiates its layout, and wires
// what happens when it ends (failure: fade out and retry; completion: advance, save, next stage).
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/React/Subject.h"
#include "game/App/Manager/IStageAction.h"
#include "game/App/Manager/Progression.h"
#include "game/App/Manager/StageAnalytics.h"
#include "game/App/Scene/Base.h"

namespace Tessera::Data {
class DataAvatar;
class DataStage;
class DataSystem;
}  // namespace Tessera::Data

namespace Tessera::App::Manager {
class SaveManager;
struct StageData;
}

namespace Tessera::App::Scene {

class Stage : public Base, public Manager::IStageAction {
    TESSERA_TYPE(Stage);

public:
    static constexpr int AnalyticsMaxStageNo = Manager::StageAnalytics::AnalyticsMaxStageNo;
    enum class Action { Reload = 0, Back = 1, Next = 2 };

    Stage();
    ~Stage() override;

    void Start() override;
    void OnReload() override { _Action.OnNext(Action::Reload); }
    void OnNext() override { _Action.OnNext(Action::Next); }
    void OnBack() override { _Action.OnNext(Action::Back); }
    Engine::Observable<Action> OnActionObservable() const { return _Action.AsObservable(); }

    // The next stage scene is opened by a retry; survives reloads.
    static bool IsRetry() { return _IsRetry; }
    static void SetIsRetry(bool v) { _IsRetry = v; }

    const Manager::Progression::Stage& Opened() const { return stage_; }
    Engine::SceneObject* LayoutInstance() const { return layout_.Get(); }
    // This load was opened by a retry.
    bool OpenedAsRetry() const { return isRetry_; }

private:
    // The saved record of the opened stage.
    Manager::StageData& Record(Manager::SaveManager& save) const;

    Engine::Ref<Data::DataStage> _DataStage;
    Engine::Ref<Data::DataSystem> _DataSystem;
    Engine::Ref<Data::DataAvatar> _DataAvatar;
    Engine::Subject<Action> _Action;
    // The actions that passed the 0.1 s filter.
    Engine::Subject<Action> accepted_;
    static inline bool _IsRetry = false;

    std::unique_ptr<Manager::Progression> progression_;
    Manager::Progression::Stage stage_;
    Engine::Ref<Engine::SceneObject> layout_;
    bool isRetry_ = false;
};

}  // namespace Tessera::App::Scene
