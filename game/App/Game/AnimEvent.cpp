/*
 * Turns clip events into typed values on one stream, which both SendEvent overloads feed and
 * OnEvent exposes.
 */
#include "game/App/Game/AnimEvent.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Game {

TESSERA_ENUM(AnimEvent::EventType, "Attack", "AttackEnd");
TESSERA_REGISTER(AnimEvent);
TESSERA_CONTENT_NAME(AnimEvent, "App.Game.AnimEvent");

Engine::Subject<AnimEvent::EventType>& AnimEvent::Stream() {
    // Created on first use, so subscribing and sending may come in either order.
    if (!_Stream) _Stream = std::make_unique<Engine::Subject<EventType>>();
    return *_Stream;
}

void AnimEvent::SendEvent(EventType type) {
    Stream().OnNext(type);
}

void AnimEvent::SendEvent(const std::string& name, const Engine::AnimationEventArg& arg) {
    if (name != "SendEvent") return;
    if (arg.stringValue == "Attack") return SendEvent(EventType::Attack);
    if (arg.stringValue == "AttackEnd") return SendEvent(EventType::AttackEnd);
    // An unknown name stops here; otherwise its intValue would be read, and a 0 would raise
    // Attack.
    if (!arg.stringValue.empty()) return;
    if (arg.intValue == 0 || arg.intValue == 1) SendEvent(static_cast<EventType>(arg.intValue));
}

Engine::Observable<AnimEvent::EventType> AnimEvent::OnEvent() {
    return Stream().AsObservable();
}

}  // namespace Tessera::App::Game
