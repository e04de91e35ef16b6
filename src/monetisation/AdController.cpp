/*
 * Runs three advert formats through the same cycle: a request creates the advert, attaches its
 * handlers and starts the load, and a later show call presents it if it is loaded. Request flags
 * are set before loading and cleared by a failure or, for the full-screen formats, by a show.
 * Start must run first, since it settles the ad unit ids and initialises the network. Rewarded
 * videos have two modes, preloaded or loaded on demand behind a pop-up, and their result reaches
 * the ad manager through Update.
 */
#include "monetisation/AdController.h"

#include "monetisation/AdBreakPopHandler.h"
#include "monetisation/AdManager.h"
#include "monetisation/AppOpenAdManager.h"
#include "platform/ads/Ads.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "services/FirebaseController.h"

using zs::Log;
namespace ads = zs::ads;

zs::Ref<AdController> AdController::Instance;

const char* const AdController::kTestDeviceIds[7] = {
    "SIMULATOR",
    "3F6B2C0D9A8E4F1B7C5D2E0A9B8C7D6E",
    "A1B2C3D4E5F60718293A4B5C6D7E8F90",
    "0F1E2D3C4B5A69788796A5B4C3D2E1F0",
    "7E8D9C0B1A2F3E4D5C6B7A8998A7B6C5",
    "C0FFEE00DEADBEEF0123456789ABCDEF",
    "5A5A5A5A0F0F0F0F1234ABCD5678EF90",
};

ZS_REFLECT(AdController) {
    t.field("AdmobInterstialID", &AdController::AdmobInterstialID);
    t.field("AdmobRewardedID", &AdController::AdmobRewardedID);
    t.field("AdmobBannerID", &AdController::AdmobBannerID);
    t.field("AdmobAppOpenID", &AdController::AdmobAppOpenID);
    t.field("IsInterstitialAdRequested", &AdController::IsInterstitialAdRequested);
    t.field("IsRewardAdRequested", &AdController::IsRewardAdRequested);
    t.field("IsBannerAdRequested", &AdController::IsBannerAdRequested);
    t.field("IsAdmobBannerAdLoaded", &AdController::IsAdmobBannerAdLoaded);
    t.field("IsShowingAdmobBannerAd", &AdController::IsShowingAdmobBannerAd);
    t.field("IsVideoRewarded", &AdController::IsVideoRewarded);
    t.field("IsAdMobTest", &AdController::IsAdMobTest);
    t.op("RequestAdmobInterstitial", &AdController::RequestAdmobInterstitial);
    t.op("ShowAdmobInterstitial", &AdController::ShowAdmobInterstitial);
    t.op("RequestAdmobRewardedAd", &AdController::RequestAdmobRewardedAd);
    t.op("ShowAdmobRewardedAd", &AdController::ShowAdmobRewardedAd);
    t.op("RequestAdmobBanner", &AdController::RequestAdmobBanner);
    t.op("ShowAdmobBannerAd", &AdController::ShowAdmobBannerAd);
    t.op("HideAdmobBannerAd", &AdController::HideAdmobBannerAd);
    t.op("HideAllBannerAds", &AdController::HideAllBannerAds);
    t.op("DestroyAdmobBannerAd", &AdController::DestroyAdmobBannerAd);
}

void AdController::Awake() { Instance = this; }

void AdController::OnDestroy() {
    // DestroyAdmobBannerAd returns early when there is no banner, so this needs no check of its
    // own.
    DestroyAdmobBannerAd();
    AdmobInterstitialAd.reset();
    AdmobRewardedAd.reset();
    if (Instance.get() == this) Instance.reset();
}

void AdController::SendEvent(const char* name) {
    if (auto* fc = FirebaseController::Instance.get()) fc->LogFirebaseEvent(name, "", "");
}

// Chooses how rewarded videos are loaded. When on, a request opens the pop-up, the video shows
// itself as soon as it has loaded, and none is fetched ahead. When off, the manager is asked for
// another video after each close or failed show. A missing ad manager counts as off.
bool AdController::AdBreakMode() {
    auto* am = AdManager::instance.get();
    return am && am->M_Ad_Configs.IsRwdAdBreakEnabled == 1;
}

void AdController::CloseAdBreakPop() {
    auto* pop = AdBreakPopHandler::Instance.get();
    if (pop && pop->IsOpened) pop->Close();
}

void AdController::Start() {
    IsVideoRewarded = IsShowingAdmobBannerAd = IsInterstitialAdRequested = false;
    IsRewardAdRequested = IsBannerAdRequested = IsAdmobBannerAdLoaded = false;
    // Test mode overwrites whatever ids were set before. It has to happen ahead of any request,
    // because each advert takes its id when it is created.
    if (IsAdMobTest) {
        AdmobInterstialID = kSampleInterstitialID;
        AdmobRewardedID = kSampleRewardedID;
        AdmobBannerID = kSampleBannerID;
        AdmobAppOpenID = kSampleAppOpenID;
    }
    ads::AdNetwork* network = ads::Ads::Network();
    // Without a network the component stays alive but sets nothing up. The request methods throw
    // in the same situation, before they touch any flag or existing advert.
    if (!network) {
        Log::Error("AdController: no ad network installed; no adverts this run");
        return;
    }
    ads::RequestConfiguration config;
    config.testDeviceIds.assign(std::begin(kTestDeviceIds), std::end(kTestDeviceIds));
    config.tagForChildDirectedTreatment = ads::ChildDirectedTreatment::Unspecified;
    network->SetRequestConfiguration(config);
    network->Initialize([] {
        Log::Debug("IIIIIIIIIIIII Admob Init Complete");
        SendEvent("Firebase Version_10.0.1");
    });
    AppOpenAdManager::Instance().LoadAd();
    network->OnAppStateChanged([](ads::AppState state) {
        Log::Debug(std::string("App State is ") + ads::AppStateName(state));
        if (state == ads::AppState::Foreground) AppOpenAdManager::Instance().ShowAdIfAvailable();
    });
}

void AdController::Update() {
    if (!IsRewardedAdFinished.load(std::memory_order_acquire)) return;
    // Lowered before the manager is called, so a report raised during that call is kept for the
    // next frame instead of being wiped.
    IsRewardedAdFinished.store(false, std::memory_order_release);
    if (auto* am = AdManager::instance.get()) am->VideoWatchedSuccessfully(IsVideoRewarded);
}

// ---- interstitial ------------------------------------------------------------------------------

void AdController::RequestAdmobInterstitial() {
    Log::Debug("IIIIIIIIIIIIII Request Admob Interstitial 1111111");
    // The flag stays up after a successful load and falls on a show or a failed load, so one
    // interstitial is held at a time and repeated requests return here.
    if (IsInterstitialAdRequested || (AdmobInterstitialAd && AdmobInterstitialAd->IsLoaded())) {
        Log::Debug("IIIIIIIIIIIIII Admob Ad Ready Already(interstitial) so returning");
        return;
    }
    Log::Debug("IIIIIIIIIIIIII Request Admob Interstitial 22222");
    ads::AdNetwork* network = ads::Ads::Network();
    if (!network) throw std::runtime_error("no ad network");
    AdmobInterstitialAd.reset();
    // Raised before LoadAd, as are the handlers: if the load failed inside that call, the failure
    // handler would still clear the flag last and a retry would be possible.
    IsInterstitialAdRequested = true;
    AdmobInterstitialAd = network->CreateInterstitial(AdmobInterstialID);
    // The handlers hold a Ref and test it at each event, because an event may arrive when the
    // controller is gone.
    zs::Ref<AdController> self = this;
    auto& ad = *AdmobInterstitialAd;
    ad.OnAdLoaded = [] {
        Log::Debug("IIIIIIIIIIIIII HandleAdLoaded event received");
        SendEvent("Admob_INT_Loaded");
    };
    ad.OnAdFailedToLoad = [self](const ads::AdError& e) {
        Log::Debug("IIIIIIIIIIIIII HandleFailedToReceiveAd event received with message: " + e.message);
        if (auto* c = self.get()) c->IsInterstitialAdRequested = false;
        SendEvent("Admob_INT_Failed");
    };
    ad.OnAdOpening = [] { Log::Debug("IIIIIIIIIIIIII HandleAdOpened event received"); };
    ad.OnAdClosed = [self] {
        Log::Debug("IIIIIIIIIIIIII HandleAdClosed event received");
        auto* c = self.get();
        // If the next interstitial was requested while this one was on screen, the pointer already
        // holds the new advert and must be left alone. Otherwise the closed one is freed, as the
        // handler's last act, since the handler belongs to it.
        if (c && !c->IsInterstitialAdRequested) c->AdmobInterstitialAd.reset();
    };
    ad.LoadAd(ads::AdRequest{});
    SendEvent("Admob_INT_Request");
}

void AdController::ShowAdmobInterstitial() {
    Log::Debug("IIIIIIIIIIIIII ShowAdmobInterstitial");
    if (!AdmobInterstitialAd || !AdmobInterstitialAd->IsLoaded()) return;
    Log::Debug("IIIIIIIIIIIIII ShowAdmobInterstitial showing");
    // Cleared before Show, because the close handler frees the advert only while no request is
    // pending.
    IsInterstitialAdRequested = false;
    AdmobInterstitialAd->Show();
    SendEvent("Admob_INT_Show");
}

// ---- rewarded video -----------------------------------------------------------------------------

void AdController::RequestAdmobRewardedAd() {
    Log::Debug("RRRRRRRR RequestAdmobRewardedAd 111111111");
    if (IsRewardAdRequested || (AdmobRewardedAd && AdmobRewardedAd->IsLoaded())) {
        Log::Debug("RRRRRRRR RequestAdmobRewardedAd already requested or loaded so returning");
        return;
    }
    Log::Debug("RRRRRRRR RequestAdmobRewardedAd 2222222222");
    ads::AdNetwork* network = ads::Ads::Network();
    if (!network) throw std::runtime_error("no ad network");
    AdmobRewardedAd.reset();
    // The pop-up opens before loading starts, so that a failed load, a failed show or the close
    // can take it down again.
    if (AdBreakMode()) {
        auto* pop = AdBreakPopHandler::Instance.get();
        if (pop && !pop->IsOpened) pop->Open();
    }
    IsRewardAdRequested = true;
    AdmobRewardedAd = network->CreateRewarded(AdmobRewardedID);
    // Captured by the close handler below. If the first video has serial 1 and a second request
    // makes it 2, a late close of the first compares 2 with 1 and is ignored.
    const std::uint64_t serial = ++rewardedSerial_;
    zs::Ref<AdController> self = this;
    auto& ad = *AdmobRewardedAd;
    ad.OnAdLoaded = [self] {
        Log::Debug("RRRRRRRR admob HandleRewardedAdLoaded event received");
        SendEvent("Admob_RWD_Loaded");
        // On demand, the player is already waiting behind the pop-up, so the video starts without
        // a further call.
        if (auto* c = self.get(); c && AdBreakMode()) c->ShowAdmobRewardedAd();
    };
    ad.OnAdFailedToLoad = [self](const ads::AdError& e) {
        Log::Debug("RRRRRRRR admob HandleRewardedAdFailedToLoad event received with message: " + e.message);
        SendEvent("Admob_RWD_Failed");
        // Only the flag is reset; the failed advert object stays until the next request replaces
        // it.
        if (auto* c = self.get()) c->IsRewardAdRequested = false;
        CloseAdBreakPop();
    };
    ad.OnAdOpening = [] { Log::Debug("RRRRRRRR admob HandleRewardedAdOpening event received"); };
    ad.OnAdFailedToShow = [self](const ads::AdError& e) {
        Log::Debug("RRRRRRRR admob HandleRewardedAdFailedToShow event received with message: " + e.message);
        // Must precede the manager's request below: while this flag is set, RequestAdmobRewardedAd
        // returns without loading anything.
        if (auto* c = self.get()) c->IsRewardAdRequested = false;
        CloseAdBreakPop();
        if (!AdBreakMode())
            if (auto* am = AdManager::instance.get()) am->RequestRewardVideo();
        SendEvent("Admob_RWD_FailedToShow");
    };
    ad.OnUserEarnedReward = [self](const ads::Reward&) {
        auto* c = self.get();
        if (!c) return;
        // Set before the event is counted. If this is the second event, the release store that
        // follows publishes the value together with the report flag that Update acquires.
        c->IsVideoRewarded = true;
        c->HandleRewardedClosingEvent();
    };
    ad.OnAdClosed = [self, serial] {
        Log::Debug("RRRRRRRR admob HandleRewardedAdClosed event received");
        auto* c = self.get();
        if (!c) return;
        // A repeated close of a video already gone: it must neither take down the next
        // video nor count towards its report.
        if (!c->AdmobRewardedAd || c->rewardedSerial_ != serial) return;
        c->AdmobRewardedAd.reset();  // this handler's own advert: nothing below touches it
        c->IsRewardAdRequested = false;
        c->HandleRewardedClosingEvent();
        CloseAdBreakPop();
        if (!AdBreakMode())
            if (auto* am = AdManager::instance.get()) am->RequestRewardVideo();
    };
    ad.LoadAd(ads::AdRequest{});
    SendEvent("Admob_RWD_Request");
}

// The second of the two closing events makes the report; a third (a repeated close, or a
// close after the report) finds the count past 1 and does nothing until the next show.
void AdController::HandleRewardedClosingEvent() {
    // fetch_add returns the count before the addition: 0 for the first event, 1 for the second,
    // which raises the flag, and 2 for a third. One event alone leaves the count at 1 and makes no
    // report.
    if (RewardCheckCount.fetch_add(1, std::memory_order_acq_rel) == 1)
        IsRewardedAdFinished.store(true, std::memory_order_release);
}

void AdController::ShowAdmobRewardedAd() {
    Log::Debug("RRRRR Show Admob reward ad 11111");
    if (AdmobRewardedAd && AdmobRewardedAd->IsLoaded()) {
        Log::Debug("RRRRR Show Admob reward ad 2222");
        IsRewardAdRequested = false;
        SendEvent("Admob_RWD_Show");
        // Each show starts its own count, and this has to come before Show, or events raised
        // during that call would be lost from it.
        RewardCheckCount.store(0, std::memory_order_release);
        AdmobRewardedAd->Show();
        return;
    }
    Log::Debug("RRRRR Show Admob reward ad not ready try other");
    if (auto* am = AdManager::instance.get()) am->ShowToast("Reward ad not available now");
}

// ---- banner ---------------------------------------------------------------------------------------

void AdController::RequestAdmobBanner() {
    Log::Debug("BBBBBBBB ----- RequestAdmobBanner 11111111");
    // Unlike the full-screen formats, showing a banner does not clear its request flag; one loaded
    // banner is shown and hidden repeatedly. Only a failed load reopens the way for another
    // request.
    if (IsBannerAdRequested || IsAdmobBannerAdLoaded) {
        Log::Debug("BBBBBBBB ----- RequestAdmobBanner already request or loaded so returning");
        return;
    }
    Log::Debug("BBBBBBBB ----- RequestAdmobBanner 222222");
    ads::AdNetwork* network = ads::Ads::Network();
    if (!network) throw std::runtime_error("no ad network");
    IsBannerAdRequested = true;
    IsAdmobBannerAdLoaded = false;
    AdmobBannerView = network->CreateBanner(AdmobBannerID, ads::AdSize{}, ads::AdPosition::Bottom);
    zs::Ref<AdController> self = this;
    auto& view = *AdmobBannerView;
    view.OnAdLoaded = [self] {
        // Set before the manager's check, because ShowAdmobBannerAd refuses while this is false.
        if (auto* c = self.get()) c->IsAdmobBannerAdLoaded = true;
        SendEvent("Admob_BAN_Loaded");
        if (auto* am = AdManager::instance.get()) am->CheckNShowBannerAd();
        Log::Debug("BBBBBBBB admob HandleBannerAdLoaded event received");
    };
    view.OnAdFailedToLoad = [self](const ads::AdError& e) {
        Log::Debug("BBBBBBBB admob HandleFailedToReceiveBannerAd event received with message: " + e.message);
        SendEvent("Admob_BAN_Failed");
        if (auto* c = self.get()) c->IsBannerAdRequested = false;
    };
    view.OnAdOpening = [] { Log::Debug("BBBBBBBB admob HandleBannerAdOpened"); };
    view.OnAdClosed = [] { Log::Debug("BBBBBBBB admob HandleBannerAdClosed event received"); };
    // Created visible by the network until hidden: the ad manager's check on load decides.
    view.Hide();
    view.LoadAd(ads::AdRequest{});
    SendEvent("Admob_BAN_Request");
}

void AdController::ShowAdmobBannerAd() {
    Log::Debug(std::string("BBBBBBBB ShowAdmobBannerAd IsAdmobBanner Loaded=") + (IsAdmobBannerAdLoaded ? "True" : "False") +
              ":::IsShowingAdmobBannerAd=" + (IsShowingAdmobBannerAd ? "True" : "False"));
    // Skips a banner already on screen, so repeated calls send one show event per appearance.
    if (!IsAdmobBannerAdLoaded || IsShowingAdmobBannerAd || !AdmobBannerView) return;
    SendEvent("Admob_BAN_Show");
    AdmobBannerView->Show();
    IsShowingAdmobBannerAd = true;
}

void AdController::HideAdmobBannerAd() {
    Log::Debug(std::string("BBBBBBBB HideAdmobBannerAd AdmobBannerView=") + (AdmobBannerView ? "BannerView" : "null"));
    // Before the load completes there is nothing to take down, as the request hid the view itself.
    if (!AdmobBannerView || !IsAdmobBannerAdLoaded) return;
    AdmobBannerView->Hide();
    IsShowingAdmobBannerAd = false;
}

void AdController::HideAllBannerAds() {
    if (IsAdmobBannerAdLoaded || IsShowingAdmobBannerAd) HideAdmobBannerAd();
}

void AdController::DestroyAdmobBannerAd() {
    Log::Debug("BBBBBBBB Destroy AdmobBannerAd");
    if (!AdmobBannerView) return;
    // Both flags drop with the view, so IsBannerAdAvailable no longer reports a banner that has
    // been destroyed.
    IsAdmobBannerAdLoaded = IsShowingAdmobBannerAd = false;
    AdmobBannerView->Destroy();
    AdmobBannerView.reset();
}
