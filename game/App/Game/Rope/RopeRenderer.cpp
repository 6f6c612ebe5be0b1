/*
 * Builds a closed tube mesh through a list of transforms, one ring of vertices to a point, and
 * fades it out on request. Awake creates the mesh, and Apply fills it either from the objects
 * under a static root or from the list a rope passes in on each draw. Apply first compares the
 * world poses, the renderer's own chain of transforms and the tube's settings with those of the
 * last build, and returns early if nothing moved. Otherwise it recomputes the vertices, and the
 * triangles only when they are missing. Clear drops the mesh data and this cached state together.
 */
#include "game/App/Game/Rope/RopeRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtx/matrix_operation.hpp>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/Tweens.h"

namespace Tessera::App::Game::Rope {

TESSERA_REGISTER(RopeRenderer, _Radius, _Corner, _StaticRoot);
TESSERA_CONTENT_NAME(RopeRenderer, "App.Game.Rope.RopeRenderer");

namespace {

// How far a lone ring is stretched into a stub, so that a single point still draws as a closed piece of tube.
constexpr float StubLength = 0.05f;

// Lists parents before their children. The skipped transform is left out itself, but its children
// are still visited.
void Collect(Engine::SceneObject* object, const Engine::Transform* skip, std::vector<Engine::Transform*>& out) {
    if (&object->GetTransform() != skip) out.push_back(&object->GetTransform());
    for (std::size_t i = 0; i < object->ChildCount(); ++i) Collect(object->Child(i), skip, out);
}

}  // namespace

void RopeRenderer::Awake() {
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) filter = Object()->AddComponent<Engine::MeshFilter>();
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->SetName(Object()->Name());
    mesh->MarkDynamic();
    // The filter owns the mesh; this component keeps only a reference and checks it before each
    // use.
    _Mesh = filter->SetOwnedMesh(std::move(mesh));
}

void RopeRenderer::Start() {
    if (_StaticRoot) Apply();
}

void RopeRenderer::Apply() {
    Engine::Transform* root = _StaticRoot.Get();
    if (!root) return;
    std::vector<Engine::Transform*> transforms;
    // The renderer may sit under the static root itself, and its own transform is not a point of
    // the tube.
    Collect(root->Object(), &GetTransform(), transforms);
    Apply(transforms);
}

void RopeRenderer::Apply(const std::vector<Engine::Transform*>& transforms) {
    Engine::Mesh* mesh = _Mesh.Get();
    if (!mesh || transforms.empty()) return;
    const int corners = std::max(_Corner, 3);
    // A tube needs at least two rings and three corners. Five points with six corners give 5 rings
    // and 30 vertices; a single point gets a second ring further down.
    const int rings = std::max(static_cast<int>(transforms.size()), 2);
    const std::size_t vertexCount = static_cast<std::size_t>(corners * rings);

    // The renderer's chain, root first, as InverseTransformPoint walks it.
    nextLevels_.clear();
    for (const Engine::Transform* t = &GetTransform(); t; t = t->Parent())
        nextLevels_.push_back({t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    std::reverse(nextLevels_.begin(), nextLevels_.end());

    // World poses of the points; a point under the same parent as the one before reuses its rotation.
    const std::size_t count = transforms.size();
    // Compared before the resizes below, which would hide a change in the number of points. The
    // vertex count is also checked on the mesh itself.
    bool same = _Vertices.size() == vertexCount && !_Triangles.empty() && builtCorners_ == corners &&
                builtRadius_ == _Radius && centres_.size() == count && nextLevels_ == levels_ &&
                static_cast<std::size_t>(mesh->VertexCount()) == vertexCount;
    centres_.resize(count);
    turns_.resize(count);
    const Engine::Transform* lastParent = nullptr;
    Engine::Quaternion parentRotation(1, 0, 0, 0);
    for (std::size_t k = 0; k < count; ++k) {
        const Engine::Transform* t = transforms[k];
        const Engine::Transform* parent = t->Parent();
        Engine::Quaternion rotation = t->LocalRotation();
        if (parent) {
            if (parent != lastParent) {
                parentRotation = parent->Rotation();
                lastParent = parent;
            }
            rotation = glm::normalize(parentRotation * rotation);
        }
        const Engine::Vector3 centre = t->Position();
        // The comparison is exact, and the loop goes on after a difference because all the poses
        // must be stored for this build and for the next comparison.
        if (same && (centre != centres_[k] || rotation != turns_[k])) same = false;
        centres_[k] = centre;
        turns_[k] = rotation;
    }
    if (same) return;
    // Swapping keeps the old list's storage for the next call.
    levels_.swap(nextLevels_);
    builtCorners_ = corners;
    builtRadius_ = _Radius;

    // A rope that lost links without being cleared gets arrays of the new size rather than stale rings.
    if (_Vertices.size() != vertexCount) {
        _Vertices.assign(vertexCount, Engine::Vector3(0.0f));
        // Emptying the triangles makes the code below rebuild them, since their indices depend on
        // the number of rings and corners.
        _Triangles.clear();
    }

    // Into the renderer's space: the chain's inverse steps, root first, folded into one affine map.
    auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    glm::mat3 toLocal(1.0f);
    Engine::Vector3 offset(0.0f);
    for (const Level& l : levels_) {
        const glm::mat3 unrotate = glm::mat3_cast(glm::inverse(l.rotation));
        const glm::mat3 unscale(glm::diagonal3x3(Engine::Vector3(safe(l.scale.x), safe(l.scale.y), safe(l.scale.z))));
        // Each step undoes one level: subtract the position, unrotate, unscale. With position x =
        // 1, scale 2 and no rotation, the map becomes 0.5 * x - 0.5, which takes x = 5 to 2. A
        // scale of 0 has no inverse and flattens that axis to 0.
        toLocal = unscale * unrotate * toLocal;
        offset = unscale * (unrotate * (offset - l.position));
    }

    rim_.resize(static_cast<std::size_t>(corners));
    for (int j = 0; j < corners; ++j) {
        // Spreads the corners evenly over a full turn, at 0, 90, 180 and 270 degrees for four. The
        // ring lies in the point's XZ plane, so the tube runs along its Y axis.
        const float a = static_cast<float>(j) * 2.0f * Engine::Math::Pi / static_cast<float>(corners);
        rim_[static_cast<std::size_t>(j)] = Engine::Vector3(std::cos(a) * _Radius, 0, std::sin(a) * _Radius);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Engine::Vector3 centre = toLocal * centres_[k] + offset;
        // The rim goes through the inverse map as well, so _Radius is a world length and the
        // renderer's own scale does not thicken the tube.
        const glm::mat3 ring = toLocal * glm::mat3_cast(turns_[k]);
        Engine::Vector3* out = &_Vertices[k * static_cast<std::size_t>(corners)];
        for (int j = 0; j < corners; ++j) out[j] = centre + ring * rim_[static_cast<std::size_t>(j)];
    }
    if (count == 1) {
        // Fills the second ring with a copy of the first, shifted along the point's downward
        // direction.
        const Engine::Vector3 down = turns_[0] * Engine::Vector3(0, -1, 0) * StubLength;
        for (int j = 0; j < corners; ++j) _Vertices[static_cast<std::size_t>(corners + j)] = _Vertices[static_cast<std::size_t>(j)] + down;
    }

    const bool newTriangles = _Triangles.empty();
    if (newTriangles) {
        // The sides take 6 * corners * (rings - 1) indices and the two caps 3 * (corners - 2)
        // each. Six corners and five rings make 144 + 24 = 168, the same as 6 * 6 * 5 - 12.
        _Triangles.reserve(static_cast<std::size_t>(6 * corners * rings - 12));
        for (int g = 0; g + 1 < rings; ++g)
            for (int j = 0; j < corners; ++j) {
                // Wraps the last corner back to the first, which closes the tube: with six
                // corners, 5 is followed by 0.
                const int next = (j + 1) % corners;
                const int top = corners * g;
                const int bottom = corners * (g + 1);
                _Triangles.insert(_Triangles.end(), {j + top, next + top, j + bottom, next + top, next + bottom, j + bottom});
            }
        // Each cap is a fan from its ring's first vertex. The two are wound in opposite
        // directions, so that they face away from each other at the two ends.
        for (int k = 2; k < corners; ++k) _Triangles.insert(_Triangles.end(), {0, k, k - 1});
        const int s = static_cast<int>(vertexCount) - corners;
        for (int k = 0; k + 2 < corners; ++k) _Triangles.insert(_Triangles.end(), {s, s + k + 1, s + k + 2});
    }

    mesh->SetVertices(_Vertices);
    // The indices stay valid while the ring and corner counts do, so a rope that merely moves
    // sends only its vertices.
    if (newTriangles) mesh->SetTriangles(_Triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
}

void RopeRenderer::Clear() {
    if (Engine::Mesh* mesh = _Mesh.Get()) mesh->Clear();
    _Vertices.clear();
    _Triangles.clear();
    // With the cached poses gone, the next Apply cannot take its early return and rebuilds the
    // whole tube.
    levels_.clear();
    centres_.clear();
    turns_.clear();
}

void RopeRenderer::Dissapear(float time) {
    Engine::Ref<Engine::MeshRenderer> renderer = GetComponent<Engine::MeshRenderer>();
    Engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    // The fade starts from the material's present alpha, so a rope that is already translucent
    // does not jump to opaque first.
    const float from = material ? material->Alpha() : 1.0f;
    Engine::Ref<Engine::SceneObject> object = Object();
    Engine::Tweens::Value(
        from, 0.0f, time,
        [renderer](float alpha) {
            // Its own copy of the material: the other ropes share the original and must not fade with it.
            if (renderer)
                if (Engine::Material* own = renderer->GetMaterial()) own->SetAlpha(alpha);
        },
        Object())
        .OnComplete([object] {
            // The object is switched off at the end, not destroyed; the reference is checked
            // because it may be gone by then.
            if (object) object->SetActive(false);
        });
}

}  // namespace Tessera::App::Game::Rope
