#pragma once
// The sample menu: reports the menu page after menuAdDelay and offers every framework
// entry a game's menu has (play, videos, interstitial, share, more games, the check page).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class MenuSample : public zs::Component {
    ZS_COMPONENT(MenuSample)
public:
    zs::Ref<zs::Text> CoinsTxt;

    void Start() override;
    void CallRunActions();
    void PlayClick();
    void WatchVideo();
    void ShowRewardVideoAd();
    void ShowAd();
    void FBShareClick();
    void MoreGamesClick();
    void LBClick();
    void ACHClick();
    void SubmitScore();
    void AdsCheckButtonClick();
};
