// A headless harness with helpers that build canvases and elements in code, and restores the screen size.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Render/Screen.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/RectTransform.h"

namespace UiTest {

class UiFixture : public ::testing::Test {
protected:
    ~UiFixture() override { Engine::Screen::SetSize(Engine::Screen::ReferenceWidth, Engine::Screen::ReferenceHeight); }

    // A root canvas scaled to the portrait reference resolution, taking pointer input.
    Engine::SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* o = Engine::SceneObject::Create(name);
        o->AddComponent<Engine::RectTransform>();
        o->AddComponent<Engine::CanvasScaler>();
        o->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
        o->AddComponent<Engine::InputHandler>();
        return o;
    }

    // An element anchored at its parent's centre.
    Engine::SceneObject* MakeElement(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 position,
                                     Engine::Vector2 size) {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }

    Engine::Image* MakeImage(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 position,
                             Engine::Vector2 size, Engine::Color color = {1, 1, 1, 1}) {
        auto* image = MakeElement(name, parent, position, size)->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }

    // A press and a release at one point, one frame apart, starting next frame; steps past the release.
    void Tap(Engine::Vector2 at) {
        const long f = h.Frame();
        h.PressAt(f + 1, at);
        h.ReleaseAt(f + 2, at);
        h.Step(3);
    }

    Engine::Testing::Harness h;
};

}  // namespace UiTest
