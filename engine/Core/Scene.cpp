/*
 * Takes over detached trees as roots and resolves slash-separated paths against them.
 */
#include "engine/Core/Scene.h"

#include "engine/Core/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

SceneObject* Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    roots_.push_back(std::move(root));
    // A store scene passes false here, which keeps the whole adopted tree inactive.
    raw->UpdateActiveInHierarchy(!isStore_);
    return raw;
}

SceneObject* Scene::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root.get();
        // Root names may repeat, so a failed descent tries the next match.
        if (SceneObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
