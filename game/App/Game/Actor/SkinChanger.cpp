/*
 * Follows the equipped skin number in the save and rebuilds the actor's skin when it changes.
 * Start watches the game status, which opens or closes the gate for changes, and polls the number.
 * Change then swaps the object under the Root joint and announces it, so that listeners such as
 * Provider can look up their parts again.
 */
#include "game/App/Game/Actor/SkinChanger.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/JointName.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Layer.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"
#include "game/Data/DataAvatar.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(SkinChanger, _DataAvatar);
TESSERA_CONTENT_NAME(SkinChanger, "App.Game.Actor.SkinChanger");

namespace {

void SetLayerRecursively(Engine::SceneObject* o, int layer) {
    o->SetLayer(layer);
    for (std::size_t i = 0; i < o->ChildCount(); ++i) SetLayerRecursively(o->Child(i), layer);
}

}  // namespace

void SkinChanger::Start() {
    Engine::SceneObject* self = Object();
    Engine::Ref<SkinChanger> me = this;

    if (auto* gc = Manager::GameController::Instance()) {
        gc->OnStatusObservable()
            .Subscribe([me](Manager::GameStatus s) {
                using Manager::GameStatus;
                // A number that changes in another status is dropped, not queued. Without a game
                // controller the gate keeps its initial true.
                if (me)
                    me->isChangeable_ = s == GameStatus::Init || s == GameStatus::Top || s == GameStatus::Startup ||
                                        s == GameStatus::Play;
            })
            .AddTo(self);
    }

    // Without a saved game there is no equipped skin to follow: the skin the actor was built with stays.
    if (!Manager::SaveManager::Instance()) return;
    Engine::EveryValueChanged<int>([last = 0]() mutable {
        // If the save manager goes away, the last number is repeated, so its loss does not look
        // like a skin change.
        if (auto* save = Manager::SaveManager::Instance()) last = save->Game().AvatarSkin.EquipNo;
        return last;
    })
        .Subscribe([me](int no) {
            if (me && me->isChangeable_) me->Change(no);
        })
        .AddTo(self);
}

void SkinChanger::SetDataAvatar(Data::DataAvatar* data) {
    _DataAvatar = data;
}

void SkinChanger::Change(int no) {
    const Data::DataAvatar* avatars = _DataAvatar.Get();
    const Data::DataAvatar::SkinData* skin = avatars ? avatars->Find(no) : nullptr;
    // Checked before anything is destroyed, so a bad number leaves the current skin on.
    if (!skin || !skin->Template) return;
    // Destroyed immediately, so that a Root lookup made by a listener below finds the new skin and
    // not the old one.
    if (Engine::SceneObject* old = JointSetter::GetJoint(Object(), JointName::Root)) Engine::DestroyNow(old);
    Engine::SceneObject* made = Engine::Instantiate(skin->Template.Get(), Object());
    SetLayerRecursively(made, Layer::Number(Layer::Human));
    _Stream.OnNext(Engine::Unit{});
}

}  // namespace Tessera::App::Game::Actor
