/*
 * A root canvas registers a screen pass and joins the event system when enabled, and leaves both
 * when disabled. Each time the pass runs, it applies layout and then walks the tree to collect
 * quads. Nested canvases register nothing and take their scale from the root. RootRect and
 * RootToScreen share that scale and the pivot, so they must change together.
 */
#include "engine/UI/Canvas.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Render/Screen.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Canvas::Reflect(TypeBuilder<Canvas>& b) { b.Field("sortingOrder", &Canvas::sortingOrder_); }
TESSERA_CONTENT_NAME(Canvas, "Engine.Canvas");

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // The pass receives its order only when it is added, so an active canvas has to leave and
    // register again.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

// An ancestor canvas counts even when it is disabled, as only its presence is tested.
bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = Object()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    // The recursion goes one level: the ancestor found is a root, so its own call skips this
    // search.
    if (!IsRootCanvas())
        for (const SceneObject* o = Object()->Parent(); o; o = o->Parent())
            if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->ScaleFactor();
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    const float s = scaler->ComputeScaleFactor(Screen::Width(), Screen::Height());
    // RootRect divides by this factor, so zero or a negative result falls back to 1.
    return s > 0 ? s : 1;
}

namespace {
Vector2 PivotOf(const Canvas& canvas) {
    auto* rt = canvas.GetComponent<RectTransform>();
    return rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
}
Vector2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
}  // namespace

// The canvas origin lies at the pivot. A 1920x1080 screen at scale 2 with pivot (0.5, 0.5) gives a
// size of 960x540 and a minimum of (-480, -270).
Rect Canvas::RootRect() const {
    const Vector2 size = ScreenSize() / ScaleFactor();
    const Vector2 min = -PivotOf(*this) * size;
    return {min.x, min.y, size.x, size.y};
}

glm::mat3 Canvas::RootToScreen() const {
    const float s = ScaleFactor();
    glm::mat3 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    const Vector2 origin = PivotOf(*this) * ScreenSize();
    // glm matrices are indexed by column, so m[2] is the translation. In the example above it is
    // (960, 540), which takes the corner (-480, -270) to screen (0, 0).
    m[2] = glm::vec3(origin, 1.0f);
    return m;
}

void Canvas::ApplyLayout() {
    CanvasTree::Walk(*this, [](const CanvasTree::Node& node) {
        for (auto* group : node.object->GetComponents<HorizontalLayoutGroup>())
            if (group->Enabled()) group->Apply(node.rect);
    });
}

void Canvas::Populate(std::vector<ScreenQuad>& out) {
    // Layout gets its own full walk first, so every group has been applied before any graphic
    // emits from its node.
    ApplyLayout();
    CanvasTree::Walk(*this, [&out](const CanvasTree::Node& node) {
        if (node.group.alpha <= 0) return;
        for (Graphic* g : node.object->GetComponents<Graphic>())
            if (g->Enabled()) g->Emit(node, out);
    });
}

void Canvas::AddPass() {
    Ref<Canvas> self = this;
    pass_ = ScreenPasses::Add(Runtime::Require(), sortingOrder_, [self](std::vector<ScreenQuad>& out) {
        // Checked at each run because the canvas may have been destroyed, switched off or moved
        // under another canvas since the pass was added.
        if (Canvas* c = self.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->Populate(out);
    });
}

void Canvas::OnEnable() {
    if (!IsRootCanvas()) return;
    AddPass();
    Runtime::Require().Service<EventSystem>().AddCanvas(this);
}

// There is no root check here: a canvas that was a root when enabled may have been moved under
// another since, and must still unregister. The runtime or event system may be absent by now, so
// both are looked up and tested.
void Canvas::OnDisable() {
    pass_.Dispose();
    pass_ = {};
    if (Runtime* rt = Runtime::Current())
        if (auto* events = rt->FindService<EventSystem>()) events->RemoveCanvas(this);
}

}  // namespace Engine
