// Saved advertisement pacing.
#pragma once

namespace Tessera::App::Manager {

struct AdData {
    int PopupCount = 0;
    int InterstitialCount = 0;  // stages left until the next interstitial

    template <class Self, class F>
    static void Members(Self& self, F&& member) {
        member("PopupCount", self.PopupCount);
        member("InterstitialCount", self.InterstitialCount);
    }
};

}  // namespace Tessera::App::Manager
