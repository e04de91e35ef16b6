#pragma once
// The monetisation framework's front door. Every screen reports its page and its actions
// here (RunActions), and the remote configuration decides what follows: an interstitial,
// the banner, or one of the framework's pop-ups. It also owns the start of the app (the
// loading screen, the menu's load, the launch advert), rewarded videos with a callback,
// the social links and the publisher's pages. It reaches the ad network only through
// AdController.
//
// Lives on the loading scene's framework object, which survives every scene load. Game
// code tests AdManager::instance before each call, so a scene opened on its own runs
// without adverts. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/AdPlacement.h"
#include "monetisation/Ad_Configs.h"
#include "monetisation/ConfigReaderHost.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace zs {
class Image;
class Sprite;
class Text;
struct SceneInfo;
}

class AdManager : public zs::Component {
    ZS_COMPONENT(AdManager)
public:
    static zs::Ref<AdManager> instance;
    /// The scene the app opens after the loading scene.
    static constexpr const char* kMenuScene = "0_Menu";

    AdManager();
    ~AdManager() override;

    // ---- set with the object in the loading scene --------------------------------------
    e_publisher m_publisher = e_publisher::Orchardine;
    /// The common document; built from the configured host (content/monetisation).
    std::string AllCommonUrl;
    GameCategory Game_Category = GameCategory::Action;
    bool b_IslandScape = true;
    /// s before the main-menu advert page shows its content.
    float menuAdDelay = 1;
    int PageNavigateCount = 0;
    /// Launches before this one.
    int SessionCount = 0;
    int WelcomeGiftReward = 500;
    int RewardToWatchAnotherVideo = 0;
    int OfflineBonus_Hour = 200;
    int DailyBonus = 1000;
    Ad_Configs M_Ad_Configs = Ad_Configs::FromAsset();
    zs::Ref<zs::GameObject> Loading;
    zs::Ref<zs::GameObject> Upgrades_N_Camera;
    zs::Ref<zs::Text> LoadingTxt;
    zs::Ref<zs::Image> LoadingBar;
    /// Absent until the configuration reader downloads them.
    std::shared_ptr<const zs::Sprite> MenuAdTexture;
    std::shared_ptr<const zs::Sprite> ExitAdTexture;
    std::vector<std::shared_ptr<const zs::Sprite>> MgImgList;

    // ---- per launch ----------------------------------------------------------------------
    bool IsMenuLoaded = false;      ///< the menu's load has been started
    bool IsMenuAdShown = false;     ///< the main-menu advert has shown this launch
    bool IsForceHideBannerAd = false;
    int AdIndexAtRAdsList = -1;     ///< interstitial rotation slot (-1: not set)
    int AdIndexAtBannerAdsList = -1;
    int CurrentLevel = 0;           ///< LvlNo of the latest report
    PageType CurrentPage = PageType::Loading;        ///< the page of the latest page report
    Actiontype CurrentAction = Actiontype::Launch_Ad; ///< the action of the latest action report
    zs::Ref<zs::GameObject> EventSystemObj;
    /// Callback of the pending rewarded video; a later request replaces it.
    RewardVideoCallback RewardSuccessEvent;
    bool IsShowBannerAd = false;    ///< the current page allows the banner
    bool RequestRwdFirstTime = false;
    zs::SequenceHandle OpenMenuRoutine;
    float DummyLoadingvalue = 0;       ///< 0..1, where the simulated progress stops
    float DummyLoadingPercentage = 0;  ///< 0..1, simulated progress shown so far
    float FinalLoadingPercentage = 0;  ///< 0..1, the menu load's real progress
    bool IsLaunchAdChecked = false;    ///< the first scene after loading has been reported

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- reports from the screens ------------------------------------------------------
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void RunActions(Actiontype CurrentAction, int LvlNo, int score);

    // ---- rewarded videos -----------------------------------------------------------------
    /// Shows a rewarded video; `SuccessCallback` runs on the main loop once it has been
    /// watched to its reward. Without a loaded video: the toast, and no call.
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    /// The adapter's report of a watched video: the pending callback, once.
    void VideoWatchedSuccessfully(bool isRewarded);
    void RequestRewardVideo();

    // ---- start-up ------------------------------------------------------------------------
    /// (Re)starts the wait before the menu opens; only hides the loading screen once the
    /// menu's load has started.
    void LoadFirstScene();
    /// Waits `waitTime` s, then starts the menu's load unless it has started already.
    zs::Sequence OpenMenuScene(float waitTime, bool IsFromXml);
    void CallForLaunchAd();
    /// The configuration turned menu adverts or all ads off: the menu opens without the wait.
    void RestartMenuOpeningWithoutWait();

    // ---- placement -----------------------------------------------------------------------
    void SetDefaultValues();
    void SetInitialAdIndex();
    void ShowAd();
    void RequestAd();
    void Request_Banner_Ad();
    void CheckNShowBannerAd();
    void hideBannerAd();
    void CheckNDisplayReopenPopups();
    bool CheckAndDisplayRateNSharePopUp(int LvlNo);
    void CheckAndDisplayLCpopUp(int LvlNo);
    void CheckAndDisplayLFpopUp(int LvlNo);

    // ---- toast, network, links -------------------------------------------------------------
    void ShowToast(const std::string& msg);
    bool isWifi_OR_Data_Availble();
    void FacebookShare(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowMoreGames();
    void PrivayPolicyClick();
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowSocialBtns();
    void HideSocialBtns();
    /// Credits `coins` after `waitTime` s of game time.
    zs::Sequence AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

    // ---- kept for their callers; nothing to do in this game ----------------------------------
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int) {}
    void UnlockAchievements(int) {}
    void EnableParticlesCamera() {}
    void DisableParticlesCamera() {}

private:
    zs::Sequence LoadScene();
    void OnSceneLoaded(const zs::SceneInfo& scene);
    void CountPageVisit(Actiontype preload, const char* key);
    void OpenSocialPage(const std::string& url, const char* usedKey, int rewardCoins);
    void SetLoadingText(float progress);
    static int Entry(const std::vector<std::int32_t>& list, int index);

    std::unique_ptr<ConfigReaderHost> readerHost_;
    int sceneLoadedId_ = -1;
    int shownPercent_ = -1;
    std::string loadingText_;
};
