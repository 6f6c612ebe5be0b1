#include "game/Utility/PlayBgm.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/Streams.h"
#include "game/Core/SoundSystem.h"

namespace Tessera::Utility {

TESSERA_REGISTER(PlayBgm, _Bgm);
TESSERA_CONTENT_NAME(PlayBgm, "Utility.PlayBgm");

void PlayBgm::OnEnable() {
    // One frame later: the sound manager of a scene loaded in the same frame is created by then.
    Engine::TimerFrame(1)
        .Subscribe([self = Engine::Ref<PlayBgm>(this)](long) {
            Core::SoundSystem* sound = Core::SoundSystem::Instance();
            if (self && sound) sound->PlayBgm(self->_Bgm, FadeSec);
        })
        .AddTo(Object());
}

}  // namespace Tessera::Utility
