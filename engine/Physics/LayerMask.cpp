/*
 * Looks names up in the settings table on every call, with nothing cached, and folds the resulting
 * indices into a 32-bit mask. Without a runtime or a table that is a JSON object, every lookup
 * reports an unknown layer.
 */
#include "engine/Physics/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"

namespace Engine {

namespace {
const nlohmann::json* Table() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    const nlohmann::json* layers = rt->GetSettings().Find("layers", "layers");
    return layers && layers->is_object() ? layers : nullptr;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const nlohmann::json* table = Table();
    if (!table) return -1;
    auto it = table->find(name);
    if (it == table->end() || !it->is_number_integer()) return -1;
    const int layer = it->get<int>();
    // GetMask shifts by this value, so it must stay within 0 to 31.
    return layer >= 0 && layer < 32 ? layer : -1;
}

std::string LayerMask::LayerToName(int layer) {
    // If two names share an index, the alphabetically first wins, because the JSON object keeps
    // its keys sorted.
    if (const nlohmann::json* table = Table())
        for (auto& [name, value] : table->items())
            if (value.is_number_integer() && value.get<int>() == layer) return name;
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Indices 0 and 3 give 1 | 8 = 9.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace Engine
