// The medium rectangle shown above a popup; on a 640 x 960 screen its operations do nothing.
#pragma once

#include "game/Ad/AdBase.h"

namespace Tessera::Ad {

class AdRectanglePopup : public AdBase {
    TESSERA_TYPE(AdRectanglePopup);

public:
    // Reference pixels the placeholder sits above the rectangle's usual place.
    static constexpr int Offset = 450;
    void SetInstance(AdBase* instance) override { _Instance = instance; }

    // Each does nothing without a registered placement of this kind.
    static void Show();
    static void Hide();
    static void Load();

protected:
    static inline Engine::Ref<AdBase> _Instance;
};

}  // namespace Tessera::Ad
