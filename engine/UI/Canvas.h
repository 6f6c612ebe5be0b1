// The root of an interface tree drawn in screen space over the cameras. Each root canvas adds one
// screen pass at its sorting order; canvases nested inside another draw as part of it.
#pragma once

#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/React/Subscription.h"
#include "engine/Render/ScreenQuad.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Canvas final : public Behaviour {
    TESSERA_TYPE(Canvas);

public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // A canvas with no canvas above it.
    bool IsRootCanvas() const;
    // Canvas units to pixels: the scaler's factor for the current screen, 1 without a scaler.
    float ScaleFactor() const;
    // The root canvas fills the screen: its rectangle around its pivot in canvas units, and the matrix
    // from canvas units to pixels.
    Rect RootRect() const;
    glm::mat3 RootToScreen() const;

    // Lays out the layout groups below, parents first. Drawing and input routing call it.
    void ApplyLayout();
    // Appends this canvas's quads in draw order.
    void Populate(std::vector<ScreenQuad>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    void AddPass();
    int sortingOrder_ = 0;
    Subscription pass_;
};

}  // namespace Engine
