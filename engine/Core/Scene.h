// A loaded scene: its name, build index and root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }

    std::size_t RootCount() const { return roots_.size(); }
    SceneObject* Root(std::size_t index) const { return roots_[index].get(); }
    // The first root object with this name, or a descendant when `path` has slashes ("Canvas/Title").
    SceneObject* Find(const std::string& path) const;
    // Takes a detached tree as a new root (no creation calls; see SceneObject::NewDetached).
    SceneObject* AdoptRoot(std::unique_ptr<SceneObject> root);
    bool IsStore() const { return isStore_; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class SceneLoader;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    // Template prototypes live in a store scene: they never become active in the hierarchy.
    bool isStore_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Engine
