/*
 * Holds at most one loaded app-open advert and renews it through callbacks. LoadAd() stores the
 * advert with its load time, ShowAdIfAvailable() presents it, and a dismissal or a failed
 * presentation drops it and requests the next. The callbacks capture nothing and reach the shared
 * state through Instance(), so they depend on no local object.
 */
#include "monetisation/AppOpenAdManager.h"

#include <fmt/format.h>

#include "monetisation/AdController.h"
#include "platform/ads/Ads.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Log.h"

using zs::Log;
namespace ads = zs::ads;

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager manager;
    return manager;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // loadTime means something only while ad is set. At 14399 s the advert still counts; at
    // exactly 14400 s it does not. An expired advert is not dropped here, it just stops being
    // offered.
    return ad && zs::DeviceClock::Now() - loadTime < kExpirySeconds;
}

void AppOpenAdManager::Reset() {
    ad.reset();
    isShowingAd = false;
    loadTime = 0;
}

void AppOpenAdManager::LoadAd() {
    ads::AdNetwork* network = ads::Ads::Network();
    auto* controller = AdController::Instance.get();
    // Without a network or a controller the request is skipped silently, and an advert already
    // held stays.
    if (!network || !controller) return;
    network->LoadAppOpenAd(controller->AdmobAppOpenID, ads::ScreenOrientation::Portrait, ads::AdRequest{},
                           [](std::unique_ptr<ads::AppOpenAd> loaded, const ads::AdError* error) {
                               if (error) {
                                   Log::Debug(fmt::format("Failed to load the ad. (reason: {})", error->message));
                                   return;
                               }
                               // Reached only on success: a failed load returns above, leaving the
                               // earlier advert and its load time untouched.
                               AppOpenAdManager& m = Instance();
                               m.ad = std::move(loaded);
                               m.loadTime = zs::DeviceClock::Now();
                           });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    ads::AppOpenAd& a = *ad;
    // The handlers are attached before Show(), so none of its events can arrive unhandled.
    // isShowingAd turns true in the opened event, not at the call.
    a.OnAdFullScreenContentOpened = [] {
        Log::Debug("Displayed app open ad");
        Instance().isShowingAd = true;
    };
    a.OnAdFullScreenContentClosed = [] {
        Log::Debug("Closed app open ad");
        AppOpenAdManager& m = Instance();
        m.ad.reset();
        m.isShowingAd = false;
        m.LoadAd();
    };
    a.OnAdFullScreenContentFailed = [](const ads::AdError& e) {
        Log::Debug(fmt::format("Failed to present the ad (reason: {})", e.message));
        AppOpenAdManager& m = Instance();
        m.ad.reset();
        m.LoadAd();
    };
    a.OnAdImpressionRecorded = [] { Log::Debug("Recorded ad impression"); };
    a.OnAdPaid = [](const ads::AdValue& v) {
        Log::Debug(fmt::format("Received paid event. (currency: {}, value: {}", v.currencyCode, v.valueMicros));
    };
    a.Show();
}
