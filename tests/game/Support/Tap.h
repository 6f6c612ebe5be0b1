// A finger's tap on a button, as the player makes it: press and release over its centre on the next two frames.
#pragma once

#include "engine/Core/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

namespace GameTest {

inline void Tap(Engine::Testing::Harness& harness, Engine::Button* button) {
    const Engine::Vector2 c = button->Object()->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    harness.PressAt(harness.Frame() + 1, c);
    harness.ReleaseAt(harness.Frame() + 2, c);
    harness.Step(2);
}

}  // namespace GameTest
