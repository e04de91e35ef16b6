#pragma once
// The exit pop-up on the back key (Escape on the desktop, the back button on a phone):
// each press opens or closes it. Opening pauses the game (time scale 0) and closing
// resumes it, except after it has once opened over an already paused game: from then on
// (IsTimeScalezeroAlready, for the life of the object) it leaves the time scale alone.
// Yes leaves the app: the preference store is already committed (every write is), and the
// app's loop closes the window and exits with 0 (Device::RequestQuit).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class ExitPopUp : public zs::Component {
    ZS_COMPONENT(ExitPopUp)
public:
    static inline zs::Ref<ExitPopUp> instance;

    zs::Ref<zs::GameObject> PopUp_Ad_Landscape;
    zs::Ref<zs::GameObject> PopUp_Ad_Portrait;
    zs::Ref<zs::GameObject> PopUp_NoAd;
    bool isNativeExitOpened = false;
    zs::Ref<zs::Image> ExitAdImg_L;
    zs::Ref<zs::Image> ExitAdImg_P;
    bool IsTimeScalezeroAlready = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// What a back key press does.
    void BackPressed();
    void NoClick();
    void YesClick();
    void ExitAdClick();
    void SetExitAdTexture();

private:
    void HidePanels();
};
