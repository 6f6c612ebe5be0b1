/*
 * Turns content paths into loaded objects. Resolve finds the file, Json parses it and keeps the
 * document, and LoadObject builds a data asset or hands a template to LoadTemplate, so later
 * requests for a path get the same object. Loads can nest through references, and the loading_ set
 * shared by both loaders catches cycles and excessive depth. Scenes are not cached as objects:
 * each BuildScene call makes new trees from the cached JSON, adopts them into the scene and then
 * activates them.
 */
#include "engine/Assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetError.h"
#include "engine/Assets/DataAsset.h"
#include "engine/Assets/ObjectBuilder.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Order matters, since Resolve takes the first match: with both Chain.json and Chain.png present,
// "Chain" means the JSON file. The empty last entry lets a path that already carries its extension
// match as written.
const char* const kExtensions[] = {".json", ".png", ".wav", ".ogg", ".txt", ".ttf", ".otf", ".glsl", ""};
}

AssetDatabase::AssetDatabase(Runtime& runtime, std::string root) : runtime_(runtime), root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() { Clear(); }

// The cast is to a reference, so a runtime whose content is some other SceneSource throws
// std::bad_cast here instead of yielding null.
AssetDatabase& Runtime::Assets() { return dynamic_cast<AssetDatabase&>(Content()); }

std::vector<SceneSource::BuildEntry> AssetDatabase::BuildList() {
    std::vector<BuildEntry> out;
    // A folder without a build file gives an empty list, while a malformed one throws.
    if (!Exists("build")) return out;
    const json& doc = Json("build");
    const std::string file = Resolve("build");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw AssetError(file + ": expected {\"scenes\": [{\"name\", \"path\"}, ...]}");
    for (auto& s : doc["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s.contains("path") || !s["name"].is_string() ||
            !s["path"].is_string())
            throw AssetError(file + ": every scene entry needs a \"name\" and a \"path\"");
        out.push_back({s["name"].get<std::string>(), s["path"].get<std::string>()});
    }
    return out;
}

std::string AssetDatabase::Resolve(const std::string& path) const {
    // The test is for two dots anywhere, so a file name such as "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
        throw AssetError("bad asset path \"" + path + "\" (a path inside the content folder is expected)");
    for (const char* ext : kExtensions) {
        fs::path p = fs::path(root_) / (path + ext);
        // With the error code, a file that cannot be examined counts as no match and the next
        // extension is tried, instead of a filesystem exception escaping.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    throw AssetError(root_ + "/" + path + ": missing asset (no file with that path)");
}

bool AssetDatabase::Exists(const std::string& path) const {
    try {
        // A badly formed path also throws AssetError, so it answers false like a missing file.
        Resolve(path);
        return true;
    } catch (const AssetError&) {
        return false;
    }
}

std::vector<std::string> AssetDatabase::List(const std::string& folder) const {
    std::vector<std::string> out;
    const fs::path base = fs::path(root_) / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    for (auto& entry : fs::recursive_directory_iterator(base)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Relative to the root and not to `folder`, so each result can go straight back into Json
        // or LoadObject: List("Data") yields "Data/DataStage". The generic form keeps forward
        // slashes on every platform, matching the paths written in content.
        fs::path rel = fs::relative(entry.path(), root_);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no defined order; sorting makes runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The reference stays valid while nested loads add more documents, because each one sits behind
// its own pointer, and it ends with Clear. A file that fails to parse is not cached, so the next
// call reads it again.
const json& AssetDatabase::Json(const std::string& path) {
    auto it = json_.find(path);
    if (it != json_.end()) return *it->second;
    const std::string file = Resolve(path);
    std::ifstream in(file);
    if (!in) throw AssetError(file + ": cannot read");
    auto doc = std::make_unique<json>(json::parse(in, nullptr, false));
    if (doc->is_discarded()) {
        // Parse again with exceptions for the position of the fault.
        std::ifstream again(file);
        try {
            json ignored = json::parse(again);
            (void)ignored;
        } catch (const json::parse_error& e) {
            throw AssetError(file + ": not valid JSON: " + e.what());
        }
        throw AssetError(file + ": not valid JSON");
    }
    return *json_.emplace(path, std::move(doc)).first->second;
}

std::string AssetDatabase::Text(const std::string& path) const {
    const std::string file = Resolve(path);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Object* AssetDatabase::LoadObject(const std::string& path) {
    if (auto it = objects_.find(path); it != objects_.end()) return it->second;
    const json& doc = Json(path);
    const std::string file = Resolve(path);
    // The "type" here is the field that the next failures name; it is cleared once the type is
    // known to be good.
    ReadContext ctx{file, "", "", "type", this};
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) ctx.Fail("the file needs a \"type\"");
    const std::string type = doc["type"].get<std::string>();
    if (type == "Template") return LoadTemplate(path);
    if (type == "Scene") ctx.Fail("a scene cannot be referenced as an asset");
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info || info->kind != TypeKind::DataAsset || !info->create) ctx.Fail("unknown data asset type \"" + type + "\"");
    ctx.field.clear();
    // Reading fields can re-enter LoadObject through an asset reference. If A names B and B names
    // A, the second request for A finds its path still in the set and fails here; the outer call
    // then removes the entry.
    if (!loading_.insert(path).second) ctx.Fail("the asset refers to itself through its references");
    // The set already counts this asset, so 32 nested loads pass and the 33rd fails. The entry is
    // erased by hand because the try block below has not begun.
    if (loading_.size() > kMaxNesting) {
        loading_.erase(path);
        ctx.Fail("assets load one another more than " + std::to_string(kMaxNesting) + " deep");
    }
    std::unique_ptr<Object> asset = info->create();
    asset->SetName(path);
    ctx.owner = type;
    ctx.field.clear();
    try {
        info->ReadFields(info->self(asset.get()), doc, ctx, {"type"});
        if (auto* data = dynamic_cast<DataAsset*>(asset.get())) data->CheckValues(ctx);
    } catch (...) {
        // Without this, a later load of the same path would be reported as a cycle instead of
        // showing its real fault.
        loading_.erase(path);
        throw;
    }
    loading_.erase(path);
    Object* raw = asset.get();
    owned_.push_back(std::move(asset));
    // Published only after reading and checking succeeded, so a half-read asset is never handed
    // out. The map does not own: data assets belong to owned_, templates to the store scene.
    objects_[path] = raw;
    return raw;
}

SceneObject* AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = objects_.find(path); it != objects_.end()) {
        // The path may have been cached as a data asset by LoadObject, so its type is tested
        // before it is returned.
        if (auto* so = dynamic_cast<SceneObject*>(it->second)) return so;
        throw AssetError(Resolve(path) + ": not a template");
    }
    const json& doc = Json(path);
    const std::string file = Resolve(path);
    ReadContext ctx{file, "", "", ""};
    if (!doc.is_object() || doc.value("type", "") != "Template") ctx.Fail("not a template (\"type\": \"Template\")");
    for (auto& [k, v] : doc.items())
        if (k != "type" && k != "root") {
            ctx.field = k;
            ctx.Fail("unknown key (a template has: type, root)");
        }
    if (!doc.contains("root")) ctx.Fail("a template needs a \"root\" object");
    if (!loading_.insert(path).second) ctx.Fail("the template contains itself");
    if (loading_.size() > kMaxNesting) {
        loading_.erase(path);
        ctx.Fail("templates contain one another more than " + std::to_string(kMaxNesting) + " deep");
    }
    std::unique_ptr<SceneObject> root;
    try {
        // The path stays in loading_ until Finish returns, so a template that reaches itself while
        // being built is caught as a cycle.
        ObjectBuilder builder(*this, runtime_.GetSettings(), file);
        root = builder.Build(doc["root"]);
        builder.Finish();
    } catch (...) {
        loading_.erase(path);
        throw;
    }
    loading_.erase(path);
    SceneObject* raw = runtime_.StoreScene().AdoptRoot(std::move(root));
    objects_[path] = raw;
    return raw;
}

void AssetDatabase::Validate(const std::string& path) {
    const json& doc = Json(path);
    if (doc.is_object() && doc.value("type", "") == "Scene") {
        // The trees are built and then dropped on return, never adopted or activated. Scenes need
        // this branch because LoadObject refuses them.
        std::vector<std::unique_ptr<SceneObject>> roots;
        BuildSceneTrees(path, roots);
        return;
    }
    LoadObject(path);
}

void AssetDatabase::BuildSceneTrees(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots) {
    const json& doc = Json(path);
    const std::string file = Resolve(path);
    ReadContext ctx{file, "", "", ""};
    if (!doc.is_object() || doc.value("type", "") != "Scene") ctx.Fail("not a scene (\"type\": \"Scene\")");
    for (auto& [k, v] : doc.items())
        if (k != "type" && k != "objects") {
            ctx.field = k;
            ctx.Fail("unknown key (a scene has: type, objects)");
        }
    // One builder serves all roots, and Finish runs once, after the last of them. A scene without
    // "objects" is valid and yields no roots.
    ObjectBuilder builder(*this, runtime_.GetSettings(), file);
    if (doc.contains("objects")) {
        if (!doc["objects"].is_array()) {
            ctx.field = "objects";
            ctx.Fail("expected a list of objects");
        }
        for (auto& node : doc["objects"]) roots.push_back(builder.Build(node));
    }
    builder.Finish();
}

void AssetDatabase::BuildScene(const std::string& path, Scene& scene) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Everything is built before the first root is adopted, so a fault in the file throws while
    // the scene is still untouched. All roots are then placed before any is activated.
    BuildSceneTrees(path, roots);
    std::vector<Ref<SceneObject>> placed;
    for (auto& r : roots) placed.emplace_back(scene.AdoptRoot(std::move(r)));
    // An earlier root's creation calls may destroy a later one.
    for (auto& r : placed)
        if (r) runtime_.Activate(r.Get());
}

void AssetDatabase::Clear() {
    // Templates are not in owned_, so they are destroyed through the runtime, while the data
    // assets are still alive. The destructor comes here too, so the runtime must still be able to
    // destroy objects then.
    for (auto& [path, obj] : objects_)
        if (auto* so = dynamic_cast<SceneObject*>(obj)) runtime_.DestroyNow(so);
    objects_.clear();
    owned_.clear();
    json_.clear();
}

}  // namespace Engine
