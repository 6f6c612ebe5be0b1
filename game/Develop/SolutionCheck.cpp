/*
 * Walks the two stage lists of the catalogue as raw JSON, loads the layout each row points to and
 * puts the strokes on its root through Solution::Check. A row that is malformed or does not load
 * is skipped, and the faults of the others become lines of text that name their place. No state is
 * kept between calls.
 */
#include "game/Develop/SolutionCheck.h"

#include <exception>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeInfo.h"
#include "engine/Core/SceneObject.h"
#include "game/Develop/Solution.h"
#include "game/Develop/StagePlay.h"

namespace Tessera::Develop {

std::vector<std::string> SolutionCheck::Faults(Engine::AssetDatabase& assets) {
    std::vector<std::string> faults;
    if (!assets.Exists(StagePlay::Catalogue)) return faults;
    const nlohmann::json* catalogue = nullptr;
    try {
        catalogue = &assets.Json(StagePlay::Catalogue);
    } catch (const std::exception&) {
        return faults;
    }
    // A layout used by several rows is checked once. Order comes before Bonus, so a layout in both
    // lists is held to the stricter rule of a normal stage.
    std::set<std::string> seen;
    for (const char* list : {"Order", "Bonus"}) {
        if (!catalogue->is_object() || !catalogue->contains(list) || !(*catalogue)[list].is_array()) continue;
        const nlohmann::json& rows = (*catalogue)[list];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const nlohmann::json& row = rows[i];
            if (!row.is_object() || !row.contains("Template") || !row["Template"].is_object() ||
                !row["Template"].contains("asset") || !row["Template"]["asset"].is_string())
                continue;
            const std::string path = row["Template"]["asset"].get<std::string>();
            Engine::SceneObject* root = nullptr;
            // Fresh for each row, so the owner and field of one layout do not turn up in the lines
            // of the next.
            Engine::ReadContext where;
            try {
                root = assets.LoadTemplate(path);
                where.file = assets.Resolve(path);
            } catch (const std::exception&) {
                continue;
            }
            if (!root || !seen.insert(path).second) continue;
            where.objectPath = root->Name();
            const auto* solution = root->GetComponent<Solution>();
            if (!solution) {
                // Bonus stages are freed by other means than a cut alone: a solution there is welcome, not due.
                if (std::string(list) == "Order")
                    faults.push_back(where.Where() + ": a normal stage (" + StagePlay::Catalogue + " " + list + "[" +
                                     std::to_string(i) + "]) needs a Develop.Solution on its layout's root");
                continue;
            }
            where.owner = "Develop.Solution";
            // Called with its defaults: the terms for layouts, with two points a stroke inside the
            // view, and places that start with _Strokes.
            for (const Solution::Fault& f : Solution::Check(solution->Strokes())) {
                where.field = f.field;
                faults.push_back(where.Where() + ": " + f.reason);
            }
        }
    }
    return faults;
}

}  // namespace Tessera::Develop
