/*
 * Makes SoundPlayer nameable in content and marks its "_ClipPath" field as naming a sound file.
 */
#include "engine/Audio/AudioTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/SoundPlayer.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<SoundPlayer>("Engine.SoundPlayer");
    registry.MarkFile<SoundPlayer>("_ClipPath", FileKind::Sound);
}

}  // namespace Engine
