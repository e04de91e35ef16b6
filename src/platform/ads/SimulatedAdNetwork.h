#pragma once
// The ad network of the desktop and headless game: test adverts that behave like the real
// network's, failures included. Every answer arrives later (after the format's latency, at
// the earliest on the next frame's DeliverEvents); fill, error codes, failure to show and
// the order of a rewarded video's two closing events are settings the driver can change.
//
// A shown advert stays up until it is watched to its end, closed early or tapped. With the
// viewer set to Watch (headless default) it plays to its end by itself: an interstitial or
// app-open advert after closeButtonSeconds, a rewarded video after videoSeconds. With Hold
// (the desktop window) it waits for the player (SimulatedAdOverlay) or the driver.
//
// The queue of answers is guarded, so a network thread could post into it; handlers only
// ever run inside DeliverEvents.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace zs::ads {

enum class SimFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };
const char* SimFormatName(SimFormat f);  // "interstitial", "rewarded", "banner", "appOpen"

enum class SimFill { Fill, NoFill, Error };

struct SimFormatSettings {
    double latency = 0.5;         ///< s from a load to its answer
    SimFill fill = SimFill::Fill;
    int errorCode = 2;            ///< the error of SimFill::Error (2: network error)
    bool failToShow = false;      ///< Show answers OnAdFailedToShow
};

struct SimSettings {
    SimFormatSettings formats[4];
    double initLatency = 0.2;
    /// The rewarded video's closing events: reward then close, or close then reward.
    bool rewardBeforeClose = true;
    /// Raise the close event twice (a network that repeats itself).
    bool duplicateClose = false;
    enum class Viewer { Watch, Hold } viewer = Viewer::Watch;
    double videoSeconds = 5;         ///< a rewarded video's length
    double closeButtonSeconds = 3;   ///< the interstitial's close button appears after this
    /// Loads fail with a network error while the device reports no network.
    bool followReachability = true;
    /// Answers to initialisation and loads come from the network's own thread after the
    /// latency in wall-clock seconds, as a real network's do, and wait in the queue for
    /// the next DeliverEvents. Off: the latency runs on the `now` of DeliverEvents.
    bool answerFromThread = false;
    SimFormatSettings& of(SimFormat f) { return formats[static_cast<int>(f)]; }
    const SimFormatSettings& of(SimFormat f) const { return formats[static_cast<int>(f)]; }
};

enum class SimAdState { Created, Loading, Loaded, FailedToLoad, Showing, Done };
const char* SimAdStateName(SimAdState s);

class SimulatedAdNetwork : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    struct AdInfo {
        int id = 0;
        SimFormat format = SimFormat::Interstitial;
        std::string unitId;
        SimAdState state = SimAdState::Created;
        bool visible = false;  ///< banners: shown (and loaded)
    };
    struct Showing {
        int id = 0;
        SimFormat format = SimFormat::Interstitial;
        double since = 0;       ///< `now` when it opened
        double length = 0;      ///< s to its end (video) or to its close button
    };
    struct Counts {
        int loads[4] = {};
        int shows[4] = {};
        int rewards = 0;
        int taps = 0;
    };

    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;

    SimSettings& settings() { return settings_; }
    const SimSettings& settings() const { return settings_; }

    // ---- AdNetwork ---------------------------------------------------------------------
    void SetRequestConfiguration(const RequestConfiguration& config) override;
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoaded done) override;
    void OnAppStateChanged(std::function<void(AppState)> handler) override;
    void NotifyAppState(AppState state) override;
    void DeliverEvents(double now) override;
    bool fullScreenShowing() const override { return showing_.has_value(); }

    // ---- what the driver and the overlay see and do ------------------------------------
    bool initialized() const { return initialized_; }
    const RequestConfiguration& requestConfiguration() const { return config_; }
    std::vector<AdInfo> Ads() const;
    const std::optional<Showing>& showing() const { return showing_; }
    /// The banner on screen, if any.
    std::optional<AdInfo> visibleBanner() const;
    bool bannerVisible() const;
    AdSize bannerSize() const { return bannerSize_; }
    const Counts& counts() const { return counts_; }
    double now() const { return now_; }
    /// s until the showing advert's end (video) or its close button; 0 when none.
    double secondsLeft() const;
    /// Plays the showing advert to its end: a rewarded video earns its reward. False (and
    /// why) when nothing is showing.
    bool Watch(std::string& why);
    /// Closes it now: a video closed before its end earns nothing; an interstitial's close
    /// button must be up.
    bool CloseEarly(std::string& why);
    /// Taps the showing advert or the visible banner (the advertiser's page would open).
    bool Tap(std::string& why);

    // ---- internal: the ad objects ------------------------------------------------------
    struct Entry;
    void Load(int id);
    void Show(int id);
    void SetVisible(int id, bool visible);
    void Forget(int id);
    bool IsLoaded(int id) const;

private:
    enum class Kind { Init, Loaded, FailedToLoad, Opening, FailedToShow, Reward, Closed, Impression, Paid,
                      AppOpenAnswer, AppState, BannerOpening, BannerClosed };
    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        int id = 0;
        Kind kind = Kind::Init;
        AdError error;
        AppState appState = AppState::Foreground;
    };
    int Register(SimFormat format, std::string unitId);
    Entry* Find(int id);
    const Entry* Find(int id) const;
    void Post(int id, Kind kind, double delay, AdError error = {});
    /// An answer of the network: from its thread when answerFromThread is set.
    void Answer(int id, Kind kind, double delay, AdError error = {});
    void RunAnswerThread();
    void Deliver(const Pending& p);
    void Finish(bool rewarded);
    AdError LoadError(SimFormat format) const;

    SimSettings settings_;
    RequestConfiguration config_;
    bool initialized_ = false;
    std::function<void()> onInit_;
    std::function<void(AppState)> onAppState_;
    std::map<int, std::unique_ptr<Entry>> entries_;
    std::map<int, AppOpenLoaded> appOpenLoads_;  // id of the advert being loaded
    std::optional<Showing> showing_;
    AdSize bannerSize_;
    Counts counts_;
    int nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;

    mutable std::mutex mutex_;         // guards pending_, timed_ and stop_
    std::vector<Pending> pending_;
    struct Timed {
        std::chrono::steady_clock::time_point at;
        Pending pending;
    };
    std::vector<Timed> timed_;         // answers the network's thread has still to give
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread answers_;
    std::vector<Pending> ready_;       // kept: delivering allocates nothing once warm
    std::atomic<int> pendingCount_{0};
};

}  // namespace zs::ads
