#include "game/Ad/InterstitialPacing.h"

#include "game/App/Manager/AdData.h"
#include "game/App/Manager/UIManager.h"
#include "game/Data/DataSystem.h"

namespace Tessera::Ad {

void InterstitialPacing::OnStageComplete(int displayNo, const Data::DataSystem& system, App::Manager::AdData& ad,
                                         const App::Manager::UIManager* ui) {
    using App::Manager::UIManager;
    // The reward panel takes the place of the result panel, so the decision waits for a completion that
    // reaches one.
    if (ui && ui->IsReward()) return;
    UIManager::SetIsAds(false);
    if (displayNo < system.AdInterstitialStartStageNo) return;
    if (ui && ui->IsShowReview()) return;
    ad.InterstitialCount -= 1;
    if (ad.InterstitialCount <= 0) {
        ad.InterstitialCount = system.AdInterstitialInterval;
        UIManager::SetIsAds(true);
    }
}

}  // namespace Tessera::Ad
