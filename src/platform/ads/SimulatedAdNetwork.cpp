/*
 * Imitates an ad network in memory: calls on an ad object look up its entry by id, change its
 * state and queue the results as events for the game's handlers. Load and initialisation answers
 * go through Answer, which queues them directly or has a second thread queue them after a
 * wall-clock delay. DeliverEvents moves the clock, ends an advert whose time is up under the Watch
 * viewer, then runs the due events in order. Entries, settings and showing_ are used without a
 * lock, so they belong to the thread that calls DeliverEvents; mutex_ covers the queues,
 * nextOrder_ and stop_.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/net/Network.h"

namespace zs::ads {

const char* SimFormatName(SimFormat f) {
    switch (f) {
    case SimFormat::Interstitial: return "interstitial";
    case SimFormat::Rewarded: return "rewarded";
    case SimFormat::Banner: return "banner";
    case SimFormat::AppOpen: return "appOpen";
    }
    return "?";
}

const char* SimAdStateName(SimAdState s) {
    switch (s) {
    case SimAdState::Created: return "created";
    case SimAdState::Loading: return "loading";
    case SimAdState::Loaded: return "loaded";
    case SimAdState::FailedToLoad: return "failedToLoad";
    case SimAdState::Showing: return "showing";
    case SimAdState::Done: return "done";
    }
    return "?";
}

// The network's record of one advert. Its pointers are borrowed: the game owns the ad object, and
// Forget detaches or erases the record before that object is gone. Which of banner, appOpen and
// fullScreen is set picks the branch in Deliver; rewarded is set beside fullScreen.
struct SimulatedAdNetwork::Entry {
    AdInfo info;
    FullScreenEvents* fullScreen = nullptr;
    RewardedAd* rewarded = nullptr;
    BannerView* banner = nullptr;
    AppOpenAd* appOpen = nullptr;
    bool wantVisible = false;
    // A full-screen advert destroyed by the game still gets the events it raised before
    // (a close handler that destroys its advert hears the reward that follows), through
    // copies of its handlers; load answers and later events are dropped.
    bool orphan = false;
    // First queue number the orphan no longer hears. With the close queued as 10 and the reward as
    // 11, a close handler that destroys the advert sets 12 here, so 11 is still delivered.
    std::uint64_t orphanedAt = 0;
    FullScreenEvents handlers;
    std::function<void(const Reward&)> onReward;
};

namespace {

// The ad objects the game holds: each forwards to the network by its id and stops talking
// to it once destroyed (or once the network is gone).
template <class Base>
class SimAd : public Base {
public:
    SimAd(std::weak_ptr<SimulatedAdNetwork> net, int id) : net_(std::move(net)), id_(id) {}
    // Runs while the Base part still exists, which the network's Forget relies on when it copies
    // the handlers out of it.
    ~SimAd() override { Forget(); }
    int id() const { return id_; }

protected:
    SimulatedAdNetwork* net() const {
        auto n = net_.lock();
        return id_ ? n.get() : nullptr;  // the network outlives the call: it is installed
    }
    // Zeroing id_ makes the destructor after Destroy a no-op and has net() return null, so calls
    // on a destroyed advert do nothing.
    void Forget() {
        if (auto n = net_.lock(); n && id_) n->Forget(id_);
        id_ = 0;
    }
    std::weak_ptr<SimulatedAdNetwork> net_;
    int id_;
};

// Interstitials and rewarded videos behave alike here; the network tells them apart by id.
template <class Base>
class SimFullScreen final : public SimAd<Base> {
public:
    using SimAd<Base>::SimAd;
    void LoadAd(const AdRequest&) override { if (auto* n = this->net()) n->Load(this->id_); }
    bool IsLoaded() const override { auto* n = this->net(); return n && n->IsLoaded(this->id_); }
    void Show() override { if (auto* n = this->net()) n->Show(this->id_); }
    void Destroy() override { this->Forget(); }
};
using SimInterstitial = SimFullScreen<InterstitialAd>;
using SimRewarded = SimFullScreen<RewardedAd>;

class SimBanner final : public SimAd<BannerView> {
public:
    using SimAd::SimAd;
    void LoadAd(const AdRequest&) override { if (auto* n = net()) n->Load(id_); }
    void Show() override { if (auto* n = net()) n->SetVisible(id_, true); }
    void Hide() override { if (auto* n = net()) n->SetVisible(id_, false); }
    void Destroy() override { Forget(); }
};

class SimAppOpen final : public SimAd<AppOpenAd> {
public:
    using SimAd::SimAd;
    void Show() override { if (auto* n = net()) n->Show(id_); }
    void Destroy() override { Forget(); }
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() = default;

// stop_ is set under the mutex so the thread cannot miss it between testing it and starting to
// wait; the join then keeps the members alive until the thread has left them. Answers still in
// timed_ are dropped.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (answers_.joinable()) answers_.join();
}

void SimulatedAdNetwork::Answer(int id, Kind kind, double delay, AdError error) {
    if (!settings_.answerFromThread) {
        Post(id, kind, delay, std::move(error));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        const auto at = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, delay)));
        // The queue number is taken here, not when the delay ends, so thread answers that reach
        // the same DeliverEvents run in the order they were asked for.
        timed_.push_back(Timed{at, Pending{0, nextOrder_++, id, kind, std::move(error)}});
        if (!answers_.joinable()) answers_ = std::thread([this] { RunAnswerThread(); });
    }
    wake_.notify_all();
}

// The network's thread: hands each answer to the queue when its time has come.
void SimulatedAdNetwork::RunAnswerThread() {
    std::unique_lock lock(mutex_);
    // Each wake-up, spurious ones included, searches afresh, since a shorter delay may have been
    // added meanwhile. With answers due in 0.5 s and 0.2 s, the second is taken first whatever its
    // place in the list.
    while (!stop_) {
        if (timed_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = std::min_element(timed_.begin(), timed_.end(),
                                      [](const Timed& a, const Timed& b) { return a.at < b.at; });
        const auto at = first->at;
        if (std::chrono::steady_clock::now() < at) {
            wake_.wait_until(lock, at);
            continue;
        }
        Pending p = std::move(first->pending);
        timed_.erase(first);
        p.due = -1;  // due at once: the next DeliverEvents runs it
        pending_.push_back(std::move(p));
        pendingCount_.fetch_add(1, std::memory_order_release);
    }
}

// ---- the network's side of the ad objects --------------------------------------------------

int SimulatedAdNetwork::Register(SimFormat format, std::string unitId) {
    // Ids count up from 1 and are not reused, so an event still queued for an erased advert finds
    // no entry, and 0 is free to mean no advert.
    auto e = std::make_unique<Entry>();
    e->info.id = nextId_++;
    e->info.format = format;
    e->info.unitId = std::move(unitId);
    const int id = e->info.id;
    entries_[id] = std::move(e);
    return id;
}

SimulatedAdNetwork::Entry* SimulatedAdNetwork::Find(int id) {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
}

const SimulatedAdNetwork::Entry* SimulatedAdNetwork::Find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
}

void SimulatedAdNetwork::Forget(int id) {
    Entry* e = Find(id);
    if (e && e->fullScreen && !e->orphan) {
        // Copy first, then repoint: fullScreen still refers to the ad object, which may be in its
        // destructor. Clearing rewarded makes Deliver use the copied onReward.
        e->handlers = *e->fullScreen;
        e->fullScreen = &e->handlers;
        if (e->rewarded) e->onReward = e->rewarded->OnUserEarnedReward;
        e->rewarded = nullptr;
        e->orphan = true;
        {
            std::lock_guard lock(mutex_);
            e->orphanedAt = nextOrder_;
        }
        if (showing_ && showing_->id == id) showing_.reset();
        return;
    }
    // Banners and app-open adverts are not kept as orphans; their queued events find no entry and
    // are dropped.
    entries_.erase(id);
    appOpenLoads_.erase(id);
    if (showing_ && showing_->id == id) showing_.reset();
}

bool SimulatedAdNetwork::IsLoaded(int id) const {
    const Entry* e = Find(id);
    return e && e->info.state == SimAdState::Loaded;
}

AdError SimulatedAdNetwork::LoadError(SimFormat format) const {
    const SimFormatSettings& s = settings_.of(format);
    if (s.fill == SimFill::NoFill) return AdError{3, "ads", "No fill."};
    return AdError{s.errorCode, "ads", "Simulated load error " + std::to_string(s.errorCode) + "."};
}

// Reachability is checked first and overrides the fill setting. The outcome is chosen now, so a
// settings change during the latency does not affect this load.
void SimulatedAdNetwork::Load(int id) {
    Entry* e = Find(id);
    if (!e) return;
    e->info.state = SimAdState::Loading;
    ++counts_.loads[static_cast<int>(e->info.format)];
    const SimFormatSettings& s = settings_.of(e->info.format);
    if (settings_.followReachability && !Network::IsReachable())
        Answer(id, Kind::FailedToLoad, s.latency, AdError{2, "ads", "Network error."});
    else if (s.fill == SimFill::Fill) Answer(id, Kind::Loaded, s.latency);
    else Answer(id, Kind::FailedToLoad, s.latency, LoadError(e->info.format));
}

// The checks run in this order: something already showing, not loaded, then the simulated failure.
// The first two leave the state alone, so a loaded advert refused because another is up can still
// be shown later. Each refusal is reported as an event, not to the caller.
void SimulatedAdNetwork::Show(int id) {
    Entry* e = Find(id);
    if (!e) return;
    if (showing_) {
        Post(id, Kind::FailedToShow, 0, AdError{0, "ads", "Another advert is showing."});
        return;
    }
    if (e->info.state != SimAdState::Loaded) {
        Post(id, Kind::FailedToShow, 0, AdError{0, "ads", "The advert is not ready to be shown."});
        return;
    }
    if (settings_.of(e->info.format).failToShow) {
        e->info.state = SimAdState::Done;  // a failed advert cannot be shown again
        Post(id, Kind::FailedToShow, 0, AdError{0, "ads", "Simulated failure to show."});
        return;
    }
    e->info.state = SimAdState::Showing;
    const bool video = e->info.format == SimFormat::Rewarded;
    // The length is 5 s of video or 3 s until the close button by default. showing_ is set here,
    // so fullScreenShowing() turns true before OnAdOpening is delivered.
    showing_ = Showing{id, e->info.format, now_, video ? settings_.videoSeconds : settings_.closeButtonSeconds};
    ++counts_.shows[static_cast<int>(e->info.format)];
    Post(id, Kind::Opening, 0);
    Post(id, Kind::Impression, 0);
    Post(id, Kind::Paid, 0);
}

// Remembers the wish even when nothing is loaded: Show during a load sets wantVisible and leaves
// visible false, and the Loaded event then turns visible on.
void SimulatedAdNetwork::SetVisible(int id, bool visible) {
    if (Entry* e = Find(id)) {
        e->wantVisible = visible;
        e->info.visible = visible && e->info.state == SimAdState::Loaded;
    }
}

// ---- AdNetwork ------------------------------------------------------------------------------

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& config) { config_ = config; }

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    onInit_ = std::move(onComplete);
    Answer(0, Kind::Init, settings_.initLatency);
}

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
    const int id = Register(SimFormat::Interstitial, unitId);
    auto ad = std::make_unique<SimInterstitial>(weak_from_this(), id);
    Find(id)->fullScreen = ad.get();
    return ad;
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewarded(const std::string& unitId) {
    const int id = Register(SimFormat::Rewarded, unitId);
    auto ad = std::make_unique<SimRewarded>(weak_from_this(), id);
    Find(id)->fullScreen = ad.get();
    Find(id)->rewarded = ad.get();
    return ad;
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition) {
    const int id = Register(SimFormat::Banner, unitId);
    // One size is kept for the whole network, that of the last banner created; the position is
    // ignored.
    bannerSize_ = size;
    auto ad = std::make_unique<SimBanner>(weak_from_this(), id);
    Find(id)->banner = ad.get();
    return ad;
}

void SimulatedAdNetwork::LoadAppOpenAd(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                       AppOpenLoaded done) {
    const int id = Register(SimFormat::AppOpen, unitId);
    Find(id)->info.state = SimAdState::Loading;
    appOpenLoads_[id] = std::move(done);
    ++counts_.loads[static_cast<int>(SimFormat::AppOpen)];
    const SimFormatSettings& s = settings_.of(SimFormat::AppOpen);
    // Code -1 marks success inside the queue and is not passed to the game; Deliver tests for it.
    AdError answer = s.fill == SimFill::Fill ? AdError{-1, "", ""} : LoadError(SimFormat::AppOpen);
    if (settings_.followReachability && !Network::IsReachable()) answer = AdError{2, "ads", "Network error."};
    Answer(id, Kind::AppOpenAnswer, s.latency, std::move(answer));
}

void SimulatedAdNetwork::OnAppStateChanged(std::function<void(AppState)> handler) { onAppState_ = std::move(handler); }

void SimulatedAdNetwork::NotifyAppState(AppState state) {
    Pending p;
    p.kind = Kind::AppState;
    p.appState = state;
    std::lock_guard lock(mutex_);
    p.due = now_;
    p.order = nextOrder_++;
    pending_.push_back(std::move(p));
    pendingCount_.fetch_add(1, std::memory_order_release);
}

void SimulatedAdNetwork::Post(int id, Kind kind, double delay, AdError error) {
    std::lock_guard lock(mutex_);
    pending_.push_back(Pending{now_ + std::max(0.0, delay), nextOrder_++, id, kind, std::move(error)});
    pendingCount_.fetch_add(1, std::memory_order_release);
}

void SimulatedAdNetwork::DeliverEvents(double now) {
    // now_ must be set first, as secondsLeft() and Post read it. The closing events Watch queues
    // are due at this now, so they go out in this same call.
    now_ = now;
    if (showing_ && settings_.viewer == SimSettings::Viewer::Watch && secondsLeft() <= 0) {
        std::string why;
        Watch(why);
    }
    // Skips the lock on idle frames; an answer counted just after this read waits for the next
    // call.
    if (pendingCount_.load(std::memory_order_acquire) == 0) return;
    ready_.clear();
    {
        std::lock_guard lock(mutex_);
        // Posted before this call: answers come on a later frame than their cause.
        std::size_t kept = 0;
        // Splits the queue in one pass, sliding the events that stay to the front. With due times
        // 1, 5, 2 and now 2, the first and third move to ready_ and the second slides to slot 0,
        // leaving kept at 1. The address test avoids moving an element onto itself.
        for (Pending& p : pending_) {
            if (p.due <= now) ready_.push_back(std::move(p));
            else if (&pending_[kept++] != &p) pending_[kept - 1] = std::move(p);
        }
        pending_.resize(kept);
        pendingCount_.store(static_cast<int>(pending_.size()), std::memory_order_release);
    }
    std::sort(ready_.begin(), ready_.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Handlers may post (a close asks for the next video): those wait for a later call.
    std::vector<Pending> batch;
    // Running from a local list keeps the loop valid if a handler calls DeliverEvents again, which
    // would clear ready_. Swapping it back afterwards reuses its storage.
    batch.swap(ready_);
    for (const Pending& p : batch) Deliver(p);
    batch.clear();
    if (ready_.capacity() < batch.capacity()) ready_.swap(batch);
    // Orphans go only when nothing is queued, as a queued reward may still need one. Answers
    // waiting in timed_ are not counted, but an orphan ignores load answers anyway.
    if (pendingCount_.load(std::memory_order_acquire) == 0) std::erase_if(entries_, [](const auto& kv) { return kv.second->orphan; });
}

void SimulatedAdNetwork::Deliver(const Pending& p) {
    if (p.kind == Kind::Init) {
        initialized_ = true;
        if (auto fn = onInit_) fn();
        return;
    }
    if (p.kind == Kind::AppState) {
        if (auto fn = onAppState_) fn(p.appState);
        return;
    }
    Entry* e = Find(p.id);
    if (!e) return;  // destroyed before its answer came
    if (e->orphan && (p.order >= e->orphanedAt || p.kind == Kind::Loaded || p.kind == Kind::FailedToLoad)) return;
    if (p.kind == Kind::AppOpenAnswer) {
        auto it = appOpenLoads_.find(p.id);
        if (it == appOpenLoads_.end()) return;
        // Taken out of the map before the call, so the callback may start another load, and each
        // load is answered once.
        AppOpenLoaded done = std::move(it->second);
        appOpenLoads_.erase(it);
        if (p.error.code == -1) {
            auto ad = std::make_unique<SimAppOpen>(weak_from_this(), p.id);
            e->appOpen = ad.get();
            e->info.state = SimAdState::Loaded;
            // Ownership passes to done: if the game lets the advert go, its destructor erases the
            // entry, so e must not be used after the call.
            if (done) done(std::move(ad), nullptr);
        } else {
            // No ad object was made, so nothing else would erase this entry.
            entries_.erase(p.id);
            if (done) done(nullptr, &p.error);
        }
        return;
    }
    if (p.kind == Kind::Loaded) {
        e->info.state = SimAdState::Loaded;
        if (e->banner) e->info.visible = e->wantVisible;
    } else if (p.kind == Kind::FailedToLoad) {
        e->info.state = SimAdState::FailedToLoad;
    }
    // A handler may destroy the advert: copy it out before the call, touch nothing after.
    if (BannerView* b = e->banner) {
        std::function<void()> plain;
        switch (p.kind) {
        case Kind::Loaded: plain = b->OnAdLoaded; break;
        case Kind::FailedToLoad: if (auto fn = b->OnAdFailedToLoad) fn(p.error); return;
        case Kind::BannerOpening: plain = b->OnAdOpening; break;
        case Kind::BannerClosed: plain = b->OnAdClosed; break;
        case Kind::Paid: if (auto fn = b->OnAdPaid) fn(AdValue{"USD", 1200}); return;
        default: return;
        }
        if (plain) plain();
        return;
    }
    if (AppOpenAd* a = e->appOpen) {
        switch (p.kind) {
        case Kind::Opening: if (auto fn = a->OnAdFullScreenContentOpened) fn(); break;
        case Kind::Closed: if (auto fn = a->OnAdFullScreenContentClosed) fn(); break;
        case Kind::FailedToShow: if (auto fn = a->OnAdFullScreenContentFailed) fn(p.error); break;
        case Kind::Impression: if (auto fn = a->OnAdImpressionRecorded) fn(); break;
        case Kind::Paid: if (auto fn = a->OnAdPaid) fn(AdValue{"USD", 4500}); break;
        default: break;
        }
        return;
    }
    FullScreenEvents* f = e->fullScreen;
    if (!f) return;
    switch (p.kind) {
    case Kind::Loaded: if (auto fn = f->OnAdLoaded) fn(); break;
    case Kind::FailedToLoad: if (auto fn = f->OnAdFailedToLoad) fn(p.error); break;
    case Kind::Opening: if (auto fn = f->OnAdOpening) fn(); break;
    case Kind::FailedToShow: if (auto fn = f->OnAdFailedToShow) fn(p.error); break;
    case Kind::Closed: if (auto fn = f->OnAdClosed) fn(); break;
    case Kind::Impression: if (auto fn = f->OnAdImpressionRecorded) fn(); break;
    case Kind::Paid: if (auto fn = f->OnAdPaid) fn(AdValue{"USD", 3000}); break;
    case Kind::Reward:
        if (auto fn = e->rewarded ? e->rewarded->OnUserEarnedReward : e->onReward) fn(Reward{});
        break;
    default: break;
    }
}

// ---- what the driver and the overlay do ------------------------------------------------------

std::vector<SimulatedAdNetwork::AdInfo> SimulatedAdNetwork::Ads() const {
    std::vector<AdInfo> out;
    for (const auto& [id, e] : entries_)
        if (!e->orphan) out.push_back(e->info);
    return out;
}

std::optional<SimulatedAdNetwork::AdInfo> SimulatedAdNetwork::visibleBanner() const {
    // Entries are in id order, so with several visible banners the one created first is returned,
    // as a copy that stays valid if the advert goes away.
    for (const auto& [id, e] : entries_)
        if (e->banner && e->info.visible) return e->info;
    return std::nullopt;
}

bool SimulatedAdNetwork::bannerVisible() const {
    for (const auto& [id, e] : entries_)
        if (e->banner && e->info.visible) return true;
    return false;
}

// Measured against now_, so it stands still between DeliverEvents calls. Opened at 10 with length
// 5, an advert has 3 left at 12 and 0 from 15 on.
double SimulatedAdNetwork::secondsLeft() const {
    return showing_ ? std::max(0.0, showing_->since + showing_->length - now_) : 0.0;
}

// Needs showing_ set. It is cleared before the events are delivered, so a close handler can show
// the next advert at once. With rewardBeforeClose off and duplicateClose on, a rewarded video
// queues close, reward, close.
void SimulatedAdNetwork::Finish(bool rewarded) {
    const int id = showing_->id;
    if (Entry* e = Find(id)) e->info.state = SimAdState::Done;
    showing_.reset();
    if (rewarded) {
        ++counts_.rewards;
        if (settings_.rewardBeforeClose) Post(id, Kind::Reward, 0);
        Post(id, Kind::Closed, 0);
        if (!settings_.rewardBeforeClose) Post(id, Kind::Reward, 0);
    } else {
        Post(id, Kind::Closed, 0);
    }
    if (settings_.duplicateClose) Post(id, Kind::Closed, 0);
}

// Does not look at the time left: a video ended this way earns its reward at any moment.
bool SimulatedAdNetwork::Watch(std::string& why) {
    if (!showing_) {
        why = "no advert is showing";
        return false;
    }
    Finish(showing_->format == SimFormat::Rewarded);
    return true;
}

// A 5 s video opened at 10 and closed at 12 ends without a reward; closed at 15 it earns one. An
// interstitial with its button due after 3 s refuses at 12 and closes at 13.
bool SimulatedAdNetwork::CloseEarly(std::string& why) {
    if (!showing_) {
        why = "no advert is showing";
        return false;
    }
    const bool video = showing_->format == SimFormat::Rewarded;
    if (!video && secondsLeft() > 0) {
        why = "the close button is not up yet";
        return false;
    }
    Finish(video && secondsLeft() <= 0);  // a video closed after its end has earned its reward
    return true;
}

// A full-screen advert takes the tap before a banner does; the tap is only counted and the advert
// stays up. A tap on a banner also queues an opening and a closing event, in that order.
bool SimulatedAdNetwork::Tap(std::string& why) {
    if (showing_) {
        ++counts_.taps;
        return true;
    }
    if (auto banner = visibleBanner()) {
        ++counts_.taps;
        Post(banner->id, Kind::BannerOpening, 0);
        Post(banner->id, Kind::BannerClosed, 0);
        return true;
    }
    why = "no advert is on screen";
    return false;
}

}  // namespace zs::ads
