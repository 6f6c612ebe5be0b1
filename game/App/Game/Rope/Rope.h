// A rope: builds its hinged links from the chain template on its first frame, draws them as one tube, and
// splits at the topmost link the cutter marked, turning the lower part into a remnant that fades away.
#pragma once

#include <memory>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/App/Game/Rope/ICut.h"
#include "game/Data/MinMaxDataFloat.h"

namespace Engine {
class FixedJoint;
class RigidBody;
class Transform;
template <class T>
class Subject;
}  // namespace Engine

namespace Tessera::App::Game::Rope {

class RopeChain;
class RopeRenderer;

class Rope : public Engine::Behaviour, public ICut {
    TESSERA_TYPE(Rope);

public:
    static constexpr float DissapearDelaySec = 1.0f;
    static constexpr float DissapearSec = 1.0f;
    static constexpr const char* RopeTemplate = "Templates/Rope/Rope";
    static constexpr const char* ChainTemplate = "Templates/Rope/Chain";

    Rope();
    ~Rope() override;

    void Start() override;

    void CreateRope();
    Engine::Observable<Engine::SceneObject*> OnCutObservable() override;

    bool IsCutRope() const { return isCutRope_; }
    void SetIsCutRope(bool v) { isCutRope_ = v; }
    bool IsDisableRope() const { return isDisableRope_; }
    void SetIsDisableRope(bool v) { isDisableRope_ = v; }

    // The links from top to bottom, as collected on the first frame and shortened by each cut.
    std::vector<RopeChain*> Links() const;
    Engine::SceneObject* PostJoint() const { return _PostJoint.Get(); }
    Engine::FixedJoint* PostFixedJoint() const { return _PostFixedJoint.Get(); }

private:
    void CollectLinks();
    void Draw();
    void HandleCut();
    void ScheduleFade();

    int _PointNum = 5;
    float _PointInterval = 0.3f;
    float _ChainMass = 0.1f;
    Engine::Ref<Engine::RigidBody> _ConnectionRigid;
    Engine::Ref<Engine::SceneObject> _PostJoint;
    Data::MinMaxDataFloat _ChainWaveRange;
    bool _IsCutRopeChain = true;
    // Layout-editing aids; nothing reads them while the game runs.
    bool _IsAutoCalcEdit = false;
    Engine::Ref<Engine::SceneObject> Nail;
    bool _IsNail = true;
    bool _IsAutoNailEdit = true;
    int _AddPointNum = 0;

    bool isCutRope_ = false;
    bool isDisableRope_ = false;
    std::unique_ptr<Engine::Subject<Engine::SceneObject*>> _CutStream;
    Engine::Ref<Engine::FixedJoint> _PostFixedJoint;
    std::vector<Engine::Ref<RopeChain>> links_;
    std::vector<Engine::Ref<Engine::Transform>> transforms_;
    // Draw's scratch list, kept to spare an allocation per step.
    std::vector<Engine::Transform*> drawn_;
    Engine::Ref<RopeRenderer> renderer_;
};

}  // namespace Tessera::App::Game::Rope
