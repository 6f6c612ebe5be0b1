// Saved settings.
#pragma once

namespace Tessera::App::Manager {

struct ConfigData {
    bool IsSe = true;
    bool IsBgm = true;
    bool IsReview = false;
    int ReviewCount = 0;
    bool IsFirstBoot = false;
    bool IsTutorial = false;

    // The one list of saved members, for writing and reading alike.
    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("IsSe", self.IsSe);
        member("IsBgm", self.IsBgm);
        member("IsReview", self.IsReview);
        member("ReviewCount", self.ReviewCount);
        member("IsFirstBoot", self.IsFirstBoot);
        member("IsTutorial", self.IsTutorial);
    }
};

}  // namespace Tessera::App::Manager
