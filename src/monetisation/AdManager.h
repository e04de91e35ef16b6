#pragma once
// The monetisation framework's front door: every screen reports its page and actions here,
// and rewarded videos are asked for here. This is the part the game calls today; the
// configuration-driven placement logic and the ad network adapter plug in behind it.

#include <string>

#include "monetisation/AdPlacement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AdManager : public zs::Component {
    ZS_COMPONENT(AdManager)
public:
    static zs::Ref<AdManager> instance;

    PageType CurrentPage = PageType::Loading;
    Actiontype CurrentAction = Actiontype::Launch_Ad;
    int CurrentLevel = 0;
    RewardVideoCallback RewardSuccessEvent;

    void Awake() override;
    void OnDestroy() override;

    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void RunActions(Actiontype CurrentAction, int LvlNo, int score);
    /// Without an ad network the video cannot be shown: the toast says so and the
    /// callback is not called, as for any missing advert.
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void ShowToast(const std::string& text);
    /// The publisher's privacy policy page and its store page; nothing to open without
    /// the framework's configuration.
    void PrivayPolicyClick();
    void ShowMoreGames();
};
