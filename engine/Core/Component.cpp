/*
 * Stores the enabled flag before telling the current runtime, if there is one; setting the value
 * it already has triggers no callback.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"

namespace Engine {

Component::~Component() { subscriptions_.Dispose(); }

Engine::Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Runtime* rt = Runtime::Current()) rt->SetComponentEnabled(this, enabled);
}

}  // namespace Engine
