/*
 * Turns the scene manager's event stream into changes on one scene. Awake caches the canvas group,
 * input handler and camera, joins the stream under the scene's name and subscribes the handlers,
 * which share those references and allow for each being empty. When another scene opens on top,
 * input goes off at PreLoad and the children are hidden at Showed; on the way back, Hide restores
 * the children and Hidden the input.
 */
#include "game/App/Scene/Base.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/ObjectStreams.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputHandler.h"
#include "game/App/Manager/SceneManager.h"
#include "game/App/Manager/SoundManager.h"

namespace Tessera::App::Scene {

TESSERA_REGISTER(Base);
TESSERA_CONTENT_NAME(Base, "App.Scene.Base");

using Manager::SceneEvent;
using Manager::SceneParam;

void Base::Awake() {
    Engine::SceneObject* self = Object();
    if (Engine::Canvas* canvas = self->GetComponentInChildren<Engine::Canvas>(true))
        canvasGroup_ = canvas->GetComponent<Engine::CanvasGroup>();
    inputHandler_ = self->GetComponentInChildren<Engine::InputHandler>(true);
    camera_ = self->GetComponentInChildren<Engine::Camera>(true);
    // Kept because Loaded overwrites the depth with the event's priority, and Showed puts this
    // value back.
    if (camera_) defaultDepth_ = camera_->Depth();
    sceneName_ = self->GetScene() ? self->GetScene()->Name() : std::string();

    Manager::SceneManager* manager = Manager::SceneManager::Require();
    _Stream = manager->Add(sceneName_);
    const std::string name = sceneName_;
    Engine::Ref<Base> me = this;
    // Builds a filter for one event, aimed at this scene (true) or at any other (false). In a
    // scene named "Stage", a Showed event for "Skin" fails is(Showed, true) and passes is(Showed,
    // false).
    auto is = [name](SceneEvent e, bool mine) {
        return [name, e, mine](const SceneParam& p) { return p.Event == e && (p.Name == name) == mine; };
    };

    // Not filtered by name: every scene on the stream blocks its input while a load is under way.
    _Stream.Where([](const SceneParam& p) { return p.Event == SceneEvent::PreLoad; })
        .Subscribe([me](const SceneParam&) {
            if (me && me->inputHandler_) me->SetInput(false);
        })
        .AddTo(self);
    // The alpha drops to 0 before the fade so that the interface rises from nothing. Input stays
    // off until Showed.
    _Stream.Where(is(SceneEvent::Loaded, true))
        .Subscribe([me](const SceneParam& p) {
            if (!me) return;
            me->SetCameraOrder(static_cast<float>(p.Priority));
            me->SetInput(false);
            me->_Param = p.Param;
            if (me->canvasGroup_) me->canvasGroup_->SetAlpha(0);
            me->FadeInterface(1, p.CallbackAnim);
        })
        .AddTo(self);
    _Stream.Where(is(SceneEvent::Showed, true))
        .Subscribe([me](const SceneParam&) {
            if (!me) return;
            me->SetCameraOrder(me->defaultDepth_);
            me->SetInput(true);
        })
        .AddTo(self);
    _Stream.Where(is(SceneEvent::Showed, false))
        .Subscribe([me](const SceneParam&) {
            if (me) me->SetActiveChild(false);
        })
        .AddTo(self);
    // The event names the scene being returned to, so the scene that fades out is a different one
    // with its input still on. Scenes already covered lost their input at PreLoad and are filtered
    // out, which keeps them from running CallbackAnim too.
    _Stream.Where(is(SceneEvent::Hide, false))
        .Where([me](const SceneParam&) { return me && me->inputHandler_ && me->inputHandler_->Enabled(); })
        .Subscribe([me](const SceneParam& p) {
            me->SetCameraOrder(static_cast<float>(p.Priority));
            me->SetInput(false);
            me->FadeInterface(0, p.CallbackAnim);
        })
        .AddTo(self);
    // The uncovered scene takes the parameter sent back to it before its children wake, so they
    // can already read the new value.
    _Stream.Where(is(SceneEvent::Hide, true))
        .Subscribe([me](const SceneParam& p) {
            if (!me) return;
            me->_Param = p.Param;
            me->SetActiveChild(true);
        })
        .AddTo(self);
    _Stream.Where(is(SceneEvent::Hidden, true))
        .Subscribe([me](const SceneParam&) {
            if (me) me->SetInput(true);
        })
        .AddTo(self);
    // Captures the name by value, so the handler needs nothing from the component, and looks the
    // manager up again because it may be gone by then.
    Engine::OnDestroyAsObservable(self).Subscribe([name](Engine::Unit) {
        if (Manager::SceneManager* m = Manager::SceneManager::Instance()) m->Remove(name);
    });

    // Runs last, so an override finds the cached components and the subscriptions in place.
    Init();
}

void Base::FadeInterface(float to, const std::function<void()>& callbackAnim) {
    // The callback runs when the 0.5 s fade completes, or at once when there is no canvas group,
    // so whoever waits for it is not left hanging. The sprite fades do not affect it.
    if (canvasGroup_) {
        auto tween = Engine::Tweens::Fade(*canvasGroup_, to, FadeSec);
        tween.SetEase(Engine::Ease::Linear);
        if (callbackAnim) tween.OnComplete(callbackAnim);
    } else if (callbackAnim) {
        callbackAnim();
    }
    FadeSprites(to);
}

void Base::FadeSprites(float to) {
    for (Engine::SpriteRenderer* sprite : Object()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        Engine::Tweens::Fade(*sprite, to, FadeSec).SetEase(Engine::Ease::Linear);
}

void Base::SetInput(bool on) {
    if (inputHandler_) inputHandler_->SetEnabled(on);
}

void Base::SetCameraOrder(float depth) {
    if (camera_) camera_->SetDepth(depth);
}

void Base::SetActiveChild(bool active) {
    Engine::SceneObject* self = Object();
    if (!active) {
        // Covered again before being uncovered (a second scene on top): what the first cover hid is
        // still to be brought back, so the list grows and only `true` empties it.
        std::vector<Engine::Ref<Engine::SceneObject>> hidden;
        // Only children active now are noted, so one that was already off stays off when the scene
        // is restored. They are gathered first and switched off afterwards, so code reacting to a
        // deactivation cannot upset the index loop.
        for (std::size_t i = 0; i < self->ChildCount(); ++i)
            if (self->Child(i)->ActiveSelf()) hidden.emplace_back(self->Child(i));
        for (auto& o : hidden) {
            if (!o) continue;
            o->SetActive(false);
            if (std::find(_ActiveObjects.begin(), _ActiveObjects.end(), o) == _ActiveObjects.end())
                _ActiveObjects.push_back(o);
        }
        return;
    }
    // References to objects destroyed in the meantime test false and are skipped.
    for (auto& o : _ActiveObjects)
        if (o) o->SetActive(true);
    _ActiveObjects.clear();
}

void Base::PlaySe() {
    if (Manager::SoundManager* sound = Manager::SoundManager::Instance()) sound->PlaySe(Manager::SoundManager::Se::Decide);
}

}  // namespace Tessera::App::Scene
