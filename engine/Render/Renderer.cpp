/*
 * Keeps a renderer listed with the render service while it is enabled, and turns a mesh plus its
 * material slots into draw items. Subclasses implement Collect and can call Emit, which falls back
 * to DefaultMaterial when no slot is usable. Slots only refer to materials; the copies
 * GetMaterials makes are owned by instances_, and the slots are repointed at them.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/RenderView.h"

namespace Engine {

TESSERA_REGISTER(Renderer, _Materials, _SortingLayer, _SortingOrder);

Renderer::~Renderer() = default;

void Renderer::OnEnable() { RenderService::Of(Runtime::Require()).Add(this); }

void Renderer::OnDisable() {
    // Unlike OnEnable, this accepts a missing runtime or service, so disabling during teardown
    // does not fail.
    if (auto* runtime = Runtime::Current())
        if (auto* service = runtime->FindService<RenderService>()) service->Remove(this);
}

Material* Renderer::SharedMaterial() const { return _Materials.empty() ? nullptr : _Materials.front().Get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (_Materials.empty())
        _Materials.emplace_back(material);
    else
        _Materials.front() = material;
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    for (auto& m : _Materials) out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _Materials.assign(materials.begin(), materials.end());
}

Material* Renderer::GetMaterial() {
    auto all = GetMaterials();
    return all.empty() ? nullptr : all.front();
}

std::vector<Material*> Renderer::GetMaterials() {
    // An empty list gains one null slot, which the loop fills with a copy of the default, so the
    // result has at least one entry.
    if (_Materials.empty()) _Materials.emplace_back(nullptr);
    std::vector<Material*> out;
    for (auto& slot : _Materials) {
        Material* m = slot.Get();
        // A slot already pointing into instances_ is kept, so repeated calls return the same
        // copies. Two slots sharing one material get a copy each.
        const bool own = m && std::any_of(instances_.begin(), instances_.end(), [m](auto& i) { return i.get() == m; });
        if (!own) {
            instances_.push_back(std::make_unique<Material>(m ? *m : *DefaultMaterial()));
            m = instances_.back().get();
            slot = m;
        }
        out.push_back(m);
    }
    return out;
}

Material* Renderer::DefaultMaterial() const {
    static Material lit("lit");
    return &lit;
}

void Renderer::Emit(const RenderView& view, const Mesh* mesh, const Matrix4& model, std::vector<DrawItem>& out,
                    const Material* only) const {
    if (!mesh || mesh->Triangles().empty()) return;
    const Vector3 centre = Vector3(model * Vector4(mesh->GetBounds().center, 1.0f));
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.sortingOrder = _SortingOrder;
    if (auto* runtime = Runtime::Current()) item.sortingLayer = RenderService::Of(*runtime).SortingLayerIndex(_SortingLayer);
    // Distance along the view axis: a camera at z = -10 facing +z and a centre at z = 5 give 15.
    item.depth = glm::dot(centre - view.position, view.forward);
    if (only) {
        item.material = only;
        out.push_back(item);
        return;
    }
    bool any = false;
    for (auto& slot : _Materials) {
        if (Material* m = slot.Get()) {
            item.material = m;
            out.push_back(item);
            any = true;
        }
    }
    if (!any) {
        item.material = DefaultMaterial();
        out.push_back(item);
    }
}

}  // namespace Engine
