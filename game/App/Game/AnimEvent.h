// Relays events placed in animation clips (an attack's hit frame, its end) to the code that waits for them.
#pragma once

#include <memory>
#include <string>

#include "engine/Animation/IAnimationEventReceiver.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/React/Observable.h"
#include "engine/React/Subject.h"

namespace Tessera::App::Game {

class AnimEvent : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
    TESSERA_TYPE(AnimEvent);

public:
    enum class EventType { Attack = 0, AttackEnd = 1 };

    void SendEvent(EventType type);
    // A clip event named "SendEvent" carries its type as a name ("Attack") or as a number (0).
    void SendEvent(const std::string& name, const Engine::AnimationEventArg& arg) override;
    Engine::Observable<EventType> OnEvent();

private:
    Engine::Subject<EventType>& Stream();

    std::unique_ptr<Engine::Subject<EventType>> _Stream;
};

}  // namespace Tessera::App::Game
