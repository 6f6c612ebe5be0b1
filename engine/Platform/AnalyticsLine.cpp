#include "engine/Platform/AnalyticsLine.h"

#include <cmath>

#include "engine/Core/Runtime.h"

namespace Engine::AnalyticsLine {

nlohmann::json Make(const std::string& kind, std::vector<std::string> names, nlohmann::json value) {
    nlohmann::json line = {{"kind", kind}, {"names", std::move(names)}, {"value", std::move(value)}};
    // Game time, not the clock on the wall, so two runs with the same input write the same file.
    if (Runtime* rt = Runtime::Current()) line["time"] = std::round(rt->Now() * 1e4) / 1e4;
    return line;
}

}  // namespace Engine::AnalyticsLine
