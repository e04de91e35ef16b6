#pragma once
// Shows an app-open advert when the app comes back to the foreground, if one loaded less
// than 4 hours ago (device clock) and none is showing. Loads at the adapter's start and
// after each dismissal or failed presentation; a failed load is not retried.

#include <memory>

#include "platform/ads/AdNetwork.h"

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

    static constexpr double kExpirySeconds = 4 * 3600.0;

    std::unique_ptr<zs::ads::AppOpenAd> ad;
    bool isShowingAd = false;
    /// Device clock (UTC seconds) of the last successful load.
    double loadTime = 0;

    bool IsAdAvailable() const;
    void LoadAd();
    void ShowAdIfAvailable();
    /// Back to nothing loaded (a new network, a test).
    void Reset();
};
