// Draws the mesh of the mesh filter on its object with its materials.
#pragma once

#include "engine/Render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
    TESSERA_TYPE(MeshRenderer);

public:
    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;
};

}  // namespace Engine
