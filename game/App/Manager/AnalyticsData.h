// Once-only flags of the analytics reports of one stage record.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Tessera::App::Manager {

struct AnalyticsData {
    bool IsGAStart = false;
    bool IsGAComplete = false;
    bool IsGABonusBreak = false;
    bool IsGABonusGet = false;

    // A new round reports start and completion again; the bonus flags stay.
    void Reset() {
        IsGAStart = false;
        IsGAComplete = false;
    }
};

void to_json(nlohmann::ordered_json& j, const AnalyticsData& v);
void from_json(const nlohmann::ordered_json& j, AnalyticsData& v);

}  // namespace Tessera::App::Manager
