#pragma once
// The mobile ads network as the game sees it: initialise with a completion callback, then
// ad objects per format (interstitial, rewarded video, banner view, app-open advert) with
// load, show, hide, destroy and their events, and the app's foreground/background changes.
//
// Events are never raised inside the call that causes them: a real network answers later,
// on its own thread. Every handler runs on the main loop, from DeliverEvents (called once
// a frame by AdsSystem); that call is the one hand-over point between the network's
// threads and the game. A full-screen advert destroyed in a handler still gets the events
// it raised before (its reward after its close); load answers die with the object.
//
// Android: docs/ads.md says how the real network stands behind this interface.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

namespace zs::ads {

/// Events every full-screen advert raises.
struct FullScreenEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;
};

class InterstitialAd : public FullScreenEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows a loaded advert; not loaded: OnAdFailedToShow.
    virtual void Show() = 0;
    /// No more events; a showing advert is taken down.
    virtual void Destroy() = 0;
};

class RewardedAd : public FullScreenEvents {
public:
    std::function<void(const Reward&)> OnUserEarnedReward;

    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class BannerView {
public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;   ///< the player tapped it and left for its page
    std::function<void()> OnAdClosed;    ///< back from that page
    std::function<void(const AdValue&)> OnAdPaid;

    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    /// A loaded banner appears (and reappears) at its position; hidden, it stays loaded.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

/// Loaded through AdNetwork::LoadAppOpenAd; shown once.
class AppOpenAd {
public:
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;

    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class AdNetwork {
public:
    using AppOpenLoaded = std::function<void(std::unique_ptr<AppOpenAd> ad, const AdError* error)>;

    virtual ~AdNetwork() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    /// `onComplete` runs (later, on the main loop) once the network is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;

    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    /// Exactly one of `ad` and `error` is set when `done` runs.
    virtual void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                               const AdRequest& request, AppOpenLoaded done) = 0;

    /// Called on each foreground/background change of the app. One subscriber.
    virtual void OnAppStateChanged(std::function<void(AppState)> handler) = 0;
    /// The host reports the app's state (window focus on the desktop, the activity on
    /// Android); subscribers hear it from DeliverEvents.
    virtual void NotifyAppState(AppState state) = 0;

    /// Main loop, once a frame: runs the handlers of every event that has arrived.
    /// `now`: seconds on a clock that runs while the game is paused.
    virtual void DeliverEvents(double now) = 0;
    /// A full-screen advert covers the app (the game stands still under it).
    virtual bool fullScreenShowing() const = 0;
};

}  // namespace zs::ads
