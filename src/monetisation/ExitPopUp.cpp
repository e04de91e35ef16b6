/*
 * Opens and closes the exit pop-up and handles the pause that goes with it. BackPressed shows one
 * panel: the advert panel for the screen's orientation once the exit picture is there, otherwise
 * the plain one. isNativeExitOpened and IsTimeScalezeroAlready carry the state from one press to
 * the next, and NoClick closes just as a second back press does.
 */
#include "monetisation/ExitPopUp.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/PageParts.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

using namespace zs;

ZS_REFLECT(ExitPopUp) {
    t.field("PopUp_Ad_Landscape", &ExitPopUp::PopUp_Ad_Landscape);
    t.field("PopUp_Ad_Portrait", &ExitPopUp::PopUp_Ad_Portrait);
    t.field("PopUp_NoAd", &ExitPopUp::PopUp_NoAd);
    t.field("isNativeExitOpened", &ExitPopUp::isNativeExitOpened);
    t.field("ExitAdImg_L", &ExitPopUp::ExitAdImg_L);
    t.field("ExitAdImg_P", &ExitPopUp::ExitAdImg_P);
    t.field("IsTimeScalezeroAlready", &ExitPopUp::IsTimeScalezeroAlready);
    t.op("BackPressed", &ExitPopUp::BackPressed);
    t.op("NoClick", &ExitPopUp::NoClick);
    t.op("YesClick", &ExitPopUp::YesClick);
    t.op("ExitAdClick", &ExitPopUp::ExitAdClick);
    t.op("SetExitAdTexture", &ExitPopUp::SetExitAdTexture);
}

void ExitPopUp::Awake() {
    instance = this;
    FrameworkPopUps::Get().ExitAdPictureArrived = [] { if (auto* p = ExitPopUp::instance.get()) p->SetExitAdTexture(); };
    HidePanels();
}

void ExitPopUp::OnDestroy() {
    // Only the current instance withdraws the shared entry; a replaced one leaves its successor's
    // in place.
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().ExitAdPictureArrived = nullptr;
}

void ExitPopUp::HidePanels() {
    PageParts::Show(PopUp_Ad_Landscape, false);
    PageParts::Show(PopUp_Ad_Portrait, false);
    PageParts::Show(PopUp_NoAd, false);
}

void ExitPopUp::Update() {
    if (Input::GetKeyDown(Key::Escape)) BackPressed();
}

void ExitPopUp::BackPressed() {
    if (isNativeExitOpened) {
        HidePanels();
        isNativeExitOpened = false;
        // Resuming sets the scale to 1, whatever it was before the pop-up opened.
        if (!IsTimeScalezeroAlready) Time::SetTimeScale(1);
        return;
    }
    HidePanels();
    auto* ad = AdManager::instance.get();
    // The picture itself decides, not the advert settings: while ExitAdTexture is empty the plain
    // panel opens.
    if (ad && ad->ExitAdTexture) {
        PageParts::Show(ad->b_IslandScape ? PopUp_Ad_Landscape : PopUp_Ad_Portrait, true);
    } else if (auto* panel = PopUp_NoAd.get()) {
        panel->SetActive(true);
        panel->transform().SetLocalPosition({0, 0, 0});
    }
    isNativeExitOpened = true;
    // The scale must be read before it is set to 0. Otherwise the pop-up would take its own pause
    // for one that was there already, set the flag, and leave the game stopped on closing.
    if (Time::timeScale() == 0) IsTimeScalezeroAlready = true;
    else if (!IsTimeScalezeroAlready) Time::SetTimeScale(0);
}

void ExitPopUp::NoClick() {
    HidePanels();
    isNativeExitOpened = false;
    if (!IsTimeScalezeroAlready) Time::SetTimeScale(1);
}

void ExitPopUp::YesClick() {
    Log::Info("ExitPopUp: leaving the app");
    Device::RequestQuit();
}

void ExitPopUp::ExitAdClick() {
    auto* ad = AdManager::instance.get();
    // Without a link the advert does not react to a press, and the pop-up stays as it is.
    if (!ad || ad->M_Ad_Configs.ExitAdLinkTo.empty()) return;
    Log::Debugf("ExitadLink={}", ad->M_Ad_Configs.ExitAdLinkTo);
    Device::OpenURL(ad->M_Ad_Configs.ExitAdLinkTo);
}

void ExitPopUp::SetExitAdTexture() {
    auto* ad = AdManager::instance.get();
    // Only an IsAdsOn of exactly 1 lets the picture in. It goes to the image for the current
    // orientation, by the same b_IslandScape test that picks the panel in BackPressed.
    if (!ad || ad->M_Ad_Configs.IsAdsOn != 1) return;
    if (auto* img = (ad->b_IslandScape ? ExitAdImg_L : ExitAdImg_P).get()) img->SetSprite(ad->ExitAdTexture);
}
