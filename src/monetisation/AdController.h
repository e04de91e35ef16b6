#pragma once
// The only code that talks to the ad network: interstitials, rewarded videos and the
// banner. It starts the network, loads and shows ad objects when the ad manager asks,
// keeps the flags that stop double requests, sends an analytics event at each step, and
// turns a rewarded video's two closing events (reward granted, closed; either order)
// into one report to the ad manager on the main loop.
//
// The network's handlers run on the main loop (AdNetwork.h), but the reward report is
// still handed over by an atomic flag read in Update, so a network that raised its events
// on its own thread would deliver the report the same way.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AdController : public zs::Component {
    ZS_COMPONENT(AdController)
public:
    static zs::Ref<AdController> Instance;

    /// The network's published sample ids, used in test mode.
    static constexpr const char* kSampleInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kSampleRewardedID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kSampleBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kSampleAppOpenID = "ca-app-pub-3940256099942544/9257395921";

    std::string AdmobInterstialID;
    std::string AdmobRewardedID;
    std::string AdmobBannerID;
    std::string AdmobAppOpenID;
    std::unique_ptr<zs::ads::InterstitialAd> AdmobInterstitialAd;
    std::unique_ptr<zs::ads::RewardedAd> AdmobRewardedAd;
    std::unique_ptr<zs::ads::BannerView> AdmobBannerView;
    bool IsInterstitialAdRequested = false;
    bool IsRewardAdRequested = false;
    bool IsBannerAdRequested = false;
    bool IsAdmobBannerAdLoaded = false;
    bool IsShowingAdmobBannerAd = false;
    bool IsVideoRewarded = false;
    bool IsAdMobTest = true;
    std::atomic<bool> IsRewardedAdFinished{false};
    std::atomic<int> RewardCheckCount{0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestAdmobInterstitial();
    void ShowAdmobInterstitial();
    void RequestAdmobRewardedAd();
    void ShowAdmobRewardedAd();
    void RequestAdmobBanner();
    void ShowAdmobBannerAd();
    void HideAdmobBannerAd();
    void HideAllBannerAds();
    void DestroyAdmobBannerAd();
    bool IsBannerAdAvailable() const { return IsAdmobBannerAdLoaded; }

    /// The six test device ids and the simulator's, as set on the network at start.
    static const char* const kTestDeviceIds[7];

private:
    void HandleRewardedClosingEvent();
    static bool AdBreakMode();
    static void CloseAdBreakPop();
    static void SendEvent(const char* name);

    // Which rewarded advert is the current one. Not its address: the next advert may be
    // made where the last was freed, and a repeated close of the old one would pass for it.
    std::uint64_t rewardedSerial_ = 0;
};
