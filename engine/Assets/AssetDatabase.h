// Every file under content/ by its path without extension ("Rope/Chain"): JSON templates, data assets,
// scenes and text, each loaded once and kept for the run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets/FileReference.h"
#include "engine/Core/SceneSource.h"

namespace Engine {

class Object;
class Runtime;
class Scene;
class SceneObject;

class AssetDatabase final : public SceneSource {
public:
    // Templates and data assets that load one another while loading, at most this many deep.
    static constexpr std::size_t kMaxNesting = 32;

    AssetDatabase(Runtime& runtime, std::string root);
    ~AssetDatabase() override;

    const std::string& Root() const { return root_; }
    // The file of an asset path; throws AssetError naming the path when nothing matches.
    std::string Resolve(const std::string& path) const;
    bool Exists(const std::string& path) const;
    // Asset paths (without extension) of every JSON file under a folder, sorted.
    std::vector<std::string> List(const std::string& folder = "") const;

    // A parsed JSON file, cached.
    const nlohmann::json& Json(const std::string& path);
    std::string Text(const std::string& path) const;

    // A template's prototype root (in the store scene, never active) or a data asset, by the file's "type".
    Object* LoadObject(const std::string& path);
    SceneObject* LoadTemplate(const std::string& path);
    template <class T>
    T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path));
    }

    // Builds the objects of a scene file into `scene` and runs their creation calls.
    void BuildScene(const std::string& path, Scene& scene) override;
    // The scenes of content/build.json; throws AssetError naming the file when it is malformed.
    std::vector<BuildEntry> BuildList() override;
    // Reads an asset of any kind the way a load would, without running anything; throws AssetError.
    void Validate(const std::string& path);

    // While on, every file a value names (pictures, shaders, sounds, scenes) is noted as it is read.
    void RecordFileReferences(bool on) { recordFiles_ = on; }
    bool RecordsFileReferences() const { return recordFiles_; }
    void NoteFile(FileReference reference) {
        if (recordFiles_) files_.push_back(std::move(reference));
    }
    const std::vector<FileReference>& FileReferences() const { return files_; }

    // Drops every cached asset (templates and data); references to them test false afterwards.
    void Clear();

private:
    void BuildSceneTrees(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots);
    Runtime& runtime_;
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> json_;
    std::unordered_map<std::string, Object*> objects_;
    std::vector<std::unique_ptr<Object>> owned_;
    std::unordered_set<std::string> loading_;
    bool recordFiles_ = false;
    std::vector<FileReference> files_;
};

}  // namespace Engine
