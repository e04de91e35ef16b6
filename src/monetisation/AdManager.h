#pragma once
// The monetisation framework's front door: every screen reports its page and actions here,
// and rewarded videos are asked for here. This is the part the game calls today; the
// configuration-driven placement logic and the ad network adapter plug in behind it.

#include <memory>
#include <string>
#include <vector>

#include "monetisation/AdPlacement.h"
#include "monetisation/Ad_Configs.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zs {
class Sprite;
}

class AdManager : public zs::Component {
    ZS_COMPONENT(AdManager)
public:
    static zs::Ref<AdManager> instance;

    bool b_IslandScape = true;
    float menuAdDelay = 1;
    int WelcomeGiftReward = 500;
    int RewardToWatchAnotherVideo = 0;
    int OfflineBonus_Hour = 200;
    int DailyBonus = 1000;
    Ad_Configs M_Ad_Configs = Ad_Configs::FromAsset();
    zs::Ref<zs::GameObject> Upgrades_N_Camera;
    std::shared_ptr<const zs::Sprite> MenuAdTexture;
    std::shared_ptr<const zs::Sprite> ExitAdTexture;
    std::vector<std::shared_ptr<const zs::Sprite>> MgImgList;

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
    /// The pending callback with `rewarded`, once (the adapter's report of a watched video).
    void VideoWatchedSuccessfully(bool rewarded);
    void ShowToast(const std::string& text);
    void LoadFirstScene();
    void ShowAd() {}
    void FacebookShare(int rewardCoins);
    void FBLike(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowMoreGames() {}
    void ShowRatePopUp();
    void CheckNDisplayReopenPopups();
    bool CheckAndDisplayRateNSharePopUp(int LvlNo);
    void CheckAndDisplayLCpopUp(int LvlNo);
    void CheckAndDisplayLFpopUp(int LvlNo);
    bool isWifi_OR_Data_Availble();
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int) {}

private:
    void Follow(const char* usedKey, int rewardCoins);
};
