// Base of everything a camera draws: materials (shared, or copies of their own on request), sorting
// layer and order, and the per-camera list of draw items.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Bounds.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/Material.h"

namespace Engine {

struct RenderView;

class Renderer : public Behaviour {
    TESSERA_TYPE(Renderer);

public:
    ~Renderer() override;
    void OnEnable() override;
    void OnDisable() override;

    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // This renderer's own copy of its first material (made on first call), so changes stay local.
    Material* GetMaterial();
    std::vector<Material*> GetMaterials();

    const std::string& SortingLayerName() const { return _SortingLayer; }
    void SetSortingLayerName(std::string name) { _SortingLayer = std::move(name); }
    int SortingOrder() const { return _SortingOrder; }
    void SetSortingOrder(int order) { _SortingOrder = order; }

    virtual Bounds WorldBounds() const { return {}; }
    // Adds what this renderer draws for one camera pass.
    virtual void Collect(const RenderView& view, std::vector<DrawItem>& out) = 0;
    // Particles and trails advance in the effects phase, headless too.
    virtual bool AdvancesEffects() const { return false; }
    virtual void AdvanceEffects(float) {}

protected:
    // What draws when no material is set: white, lit.
    virtual Material* DefaultMaterial() const;
    // One item per material (or the default one) for `mesh` placed by `model`; with `only`, one item
    // with that material.
    void Emit(const RenderView& view, const Mesh* mesh, const Matrix4& model, std::vector<DrawItem>& out,
              const Material* only = nullptr) const;

    std::vector<Ref<Material>> _Materials;
    std::string _SortingLayer = "Default";
    int _SortingOrder = 0;

private:
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace Engine
