// Builds object trees from JSON nodes: names, transforms, components with their fields, children,
// nested templates; references between them are resolved once the whole file is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AssetDatabase;
class Object;
class Settings;
class SceneObject;

class ObjectBuilder {
public:
    // Deeper trees are refused: building and reporting both recurse per level.
    static constexpr int kMaxDepth = 100;

    ObjectBuilder(AssetDatabase& assets, const Settings& settings, std::string file);
    // A detached tree for one node; no creation calls run.
    std::unique_ptr<SceneObject> Build(const nlohmann::json& node, const std::string& parentPath = "");
    // Resolves the {"ref"} fields of everything built so far.
    void Finish();

private:
    int Layer(const nlohmann::json& v, const std::string& path) const;
    AssetDatabase& assets_;
    const Settings& settings_;
    std::string file_;
    int depth_ = 0;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace Engine
