// The standard banner placement: static operations on whichever banner component the scene holds.
#pragma once

#include "game/Ad/AdBase.h"

namespace Tessera::Ad {

class AdBanner : public AdBase {
    TESSERA_TYPE(AdBanner);

public:
    void SetInstance(AdBase* instance) override { _Instance = instance; }

    // Each does nothing without a registered placement of this kind.
    static void Show();
    static void Hide();
    static void Load();

protected:
    static inline Engine::Ref<AdBase> _Instance;
};

}  // namespace Tessera::Ad
