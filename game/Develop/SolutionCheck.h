// The content check of the layouts' solutions: every normal stage of the catalogue carries one on its
// layout's root, and every one there is could be drawn by a player's finger inside the camera's view.
#pragma once

#include <string>
#include <vector>

namespace Engine {
class AssetDatabase;
}

namespace Tessera::Develop {

class SolutionCheck {
public:
    // One line a fault, naming the layout file, its root object, Develop.Solution and the field. A catalogue
    // or layout that does not load is the asset check's to report and is passed over here.
    static std::vector<std::string> Faults(Engine::AssetDatabase& assets);
};

}  // namespace Tessera::Develop
