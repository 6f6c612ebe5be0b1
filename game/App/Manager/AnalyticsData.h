// Once-only flags of the analytics reports of one stage record.
#pragma once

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

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("IsGAStart", self.IsGAStart);
        member("IsGAComplete", self.IsGAComplete);
        member("IsGABonusBreak", self.IsGABonusBreak);
        member("IsGABonusGet", self.IsGABonusGet);
    }
};

}  // namespace Tessera::App::Manager
