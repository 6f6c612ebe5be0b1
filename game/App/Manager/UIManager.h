// The game's popup system, with the three flags the stage flow shares.
#pragma once

#include "engine/Assets/Reflect.h"
#include "game/Core/UI/PopupSystem.h"

namespace Tessera::App::Manager {

class UIManager : public Core::UI::PopupSystem {
    TESSERA_TYPE(UIManager);

public:
    // An interstitial is due at the next result panel; survives scene reloads.
    static bool IsAds() { return isAds_; }
    static void SetIsAds(bool v) { isAds_ = v; }
    // Per scene: the stage is a review stage; a reward panel will open at completion.
    bool IsShowReview() const { return isShowReview_; }
    void SetIsShowReview(bool v) { isShowReview_ = v; }
    bool IsReward() const { return isReward_; }
    void SetIsReward(bool v) { isReward_ = v; }

    // The popup system viewed as the game's; none when absent.
    static UIManager* Instance();
    // For buttons wired in the scene.
    void ShowFromInspector(const std::string& nameUI) { Show(nameUI); }

private:
    bool isShowReview_ = false;
    bool isReward_ = false;
    static inline bool isAds_ = false;
};

}  // namespace Tessera::App::Manager
