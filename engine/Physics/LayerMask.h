// Layer names from content/settings/layers.json and the bit masks built from them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int AllLayers = ~0;

    // The layer index of a name, or -1 when the table does not name it.
    static int NameToLayer(std::string_view name);
    // The name of a layer index, or an empty string.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
