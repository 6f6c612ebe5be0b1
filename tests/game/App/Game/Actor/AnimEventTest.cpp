/*
 * Plays a hand-built one-second clip through an animator and checks which of its events the relay
 * on the same object passes to its subscribers, and as which type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/AnimEvent.h"

namespace {

using Tessera::App::Game::AnimEvent;
using Type = AnimEvent::EventType;

// A clip of one second whose events call the relay the way an attack clip does, and one it must ignore.
TEST(AnimEventTest, ClipEventsReachTheStreamAsTheirTypes) {
    Engine::Testing::Harness harness;
    Engine::AnimationClip clip;
    clip.SetLength(1);
    auto event = [&](float time, const char* name, const char* text, int number) {
        Engine::AnimationClip::Event e;
        e.time = time;
        e.name = name;
        e.stringValue = text;
        e.intValue = number;
        clip.AddEvent(e);
    };
    event(0.2f, "SendEvent", "Attack", 0);
    // The event's name decides whether the relay takes it: this one carries the text AttackEnd but
    // adds nothing, so AttackEnd is first seen from the event at 0.6 s.
    event(0.4f, "Footstep", "AttackEnd", 1);
    event(0.6f, "SendEvent", "", 1);
    Engine::AnimatorController controller;
    Engine::AnimatorController::State state;
    state.name = "Attack";
    state.clip = &clip;
    Engine::AnimatorController::Layer layer;
    layer.name = "Base";
    // The state is copied into the layer, and the layer into the controller, so each must be
    // filled in before it is pushed.
    layer.states.push_back(state);
    controller.EditLayers().push_back(layer);

    Engine::SceneObject* o = Engine::SceneObject::Create("Enemy");
    o->AddComponent<Engine::Animator>()->SetController(&controller);
    auto* relay = o->AddComponent<AnimEvent>();
    std::vector<Type> seen;
    relay->OnEvent().Subscribe([&](Type t) { seen.push_back(t); });
    // Stops after the last event at 0.6 s and before the clip's end at 1 s, so a loop could not
    // send Attack twice.
    harness.StepSeconds(0.9);
    EXPECT_THAT(seen, ::testing::ElementsAre(Type::Attack, Type::AttackEnd));
    // The controller and the clip are locals declared after the harness and are destroyed before
    // it; the animator must let go of them first.
    o->GetComponent<Engine::Animator>()->SetController(nullptr);
}

}  // namespace
