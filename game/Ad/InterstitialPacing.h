// The stage-count pacing of interstitials, run by the stage driver at each completion: decides whether the
// next result panel opens with an interstitial.
#pragma once

namespace Tessera::Data {
class DataSystem;
}
namespace Tessera::App::Manager {
struct AdData;
class UIManager;
}  // namespace Tessera::App::Manager

namespace Tessera::Ad {

class InterstitialPacing {
public:
    // One completion of displayed stage `displayNo`. With a reward panel due nothing changes; otherwise
    // `UIManager.IsAds` is cleared and, when the completion counts (from `AdInterstitialStartStageNo` on, not
    // on a review stage), the saved count goes down and at 0 or below starts again at the interval and sets
    // `IsAds`. `ui` may be none. The caller saves.
    static void OnStageComplete(int displayNo, const Data::DataSystem& system, App::Manager::AdData& ad,
                                const App::Manager::UIManager* ui);
};

}  // namespace Tessera::Ad
