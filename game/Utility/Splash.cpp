/*
 * Remembers the build index active at Awake and polls it in Update; a change starts a fade of the
 * target to zero, whose completion destroys the object. Without a target the object goes at once.
 */
#include "game/Utility/Splash.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/IAlphaTarget.h"
#include "engine/Tween/Tweens.h"

namespace Tessera::Utility {

TESSERA_REGISTER(Splash, _FadeSec, _Splash);
TESSERA_CONTENT_NAME(Splash, "Utility.Splash");

namespace {
int ActiveBuildIndex() {
    const Engine::Scene* s = Engine::Runtime::Require().Scenes().ActiveScene();
    // -1 stands for no active scene, so going from none to index 0 counts as a change too.
    return s ? s->BuildIndex() : -1;
}
}  // namespace

void Splash::Awake() { _BuildIndex = ActiveBuildIndex(); }

void Splash::Update() {
    const int now = ActiveBuildIndex();
    if (now == _BuildIndex) return;
    _BuildIndex = now;
    Engine::Ref<Engine::SceneObject> self = Object();
    auto done = [self] {
        if (self) Engine::Destroy(self.Get());
    };
    if (Engine::IAlphaTarget* target = _Splash.Get())
        Engine::Tweens::Fade(*target, 0, _FadeSec).SetEase(Engine::Ease::Linear).OnComplete(done);
    else
        done();
}

}  // namespace Tessera::Utility
