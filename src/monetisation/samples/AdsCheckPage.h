#pragma once
// The QA page of the sample scenes: the configuration in force (what the remote documents
// set over the defaults), and one button per framework page, so a tester can check a
// configuration document and see every pop-up without playing the game.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class AdsCheckPage : public zs::Component {
    ZS_COMPONENT(AdsCheckPage)
public:
    zs::Ref<zs::Text> Summary;

    void Start() override;
    void Refresh();
    /// The configuration as the page lists it.
    static std::string Describe();

    void OpenDailyGift();
    void OpenOfflineEarnings();
    void OpenWelcomeGift();
    void OpenCoinsAdded();
    void OpenGiftBox();
    void OpenWatchToUnlock();
    void OpenRate();
    void OpenShare();
    void OpenMenuAd();
    void OpenUpdate();
    void OpenSocial();
    void OpenExit();
    void ShowInterstitial();
    void ShowRewarded();
    void ReportPause();
    void BackClick();
};
