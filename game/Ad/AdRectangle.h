// The medium-rectangle placement; on a 640 x 960 screen its operations do nothing.
#pragma once

#include "game/Ad/AdBase.h"

namespace Tessera::Ad {

class AdRectangle : public AdBase {
    TESSERA_TYPE(AdRectangle);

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
