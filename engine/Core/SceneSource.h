// What the scene loader needs of the content: the build list and a way to build a scene file into a scene.
// The asset database implements it; the runtime's assembly installs one into every runtime.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class Scene;

class SceneSource {
public:
    struct BuildEntry {
        std::string name;
        std::string path;
    };
    virtual ~SceneSource() = default;
    // The scenes of the build list in build order; empty when the content has none. Throws on a malformed list.
    virtual std::vector<BuildEntry> BuildList() = 0;
    // Builds the objects of a scene file into `scene` and runs their creation calls.
    virtual void BuildScene(const std::string& path, Scene& scene) = 0;
};

}  // namespace Engine
