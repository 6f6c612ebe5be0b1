// Base of the placements that share the ad service's single view (banner, rectangle, rectangle over a popup):
// which placement owns the view, and whether each means to be visible.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Tessera::Ad {

class AdBase : public Engine::Behaviour {
    TESSERA_TYPE(AdBase);

public:
    virtual void SetInstance(AdBase* instance) = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    // `isSetup` only for the load at the first frame.
    virtual void LoadAd(bool isSetup) = 0;
    virtual void PostHideAd() {}
    // Releases the view of the previous owner.
    virtual void ChangeInstance() {}
    // An editor placeholder; nothing visible in the game.
    virtual void CreateTexture() = 0;
    void Start() override;

    void ShowBase();
    void HideBase();
    void LoadBase();
    void CreateTexture(int, int) {}
    void CreateTexture(int, int, int) {}
    void OnGUI() {}

    bool IsShow() const { return _IsShow; }
    // The placement that owns the view; none before the first show or load, or once it is destroyed.
    static AdBase* _CurrentInstance() { return currentInstance_.Get(); }
    static void SetCurrentInstance(AdBase* instance) { currentInstance_ = instance; }

protected:
    bool _IsShow = false;

private:
    // Taking the view from another placement: release it and load this kind.
    void TakeView();
    static inline Engine::Ref<AdBase> currentInstance_;
};

}  // namespace Tessera::Ad
