/*
 * Turns the page and action reports of the screens into advert requests, interstitials, banners
 * and promotional pop-ups, and runs the loading screen until the menu scene is up. Page reports
 * mainly preload interstitials, settle the banner and open pop-ups, while action reports may show
 * an interstitial. These decisions read M_Ad_Configs, which the configuration reader can write
 * through the ReaderHost registered in Awake. Start opens the menu by way of LoadFirstScene,
 * OpenMenuScene and LoadScene; OnSceneLoaded then ends the loading phase and schedules the launch
 * advert. Network work goes to AdController and pop-ups go to the hooks in FrameworkPopUps, either
 * of which may be absent.
 */
#include "monetisation/AdManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "frontend/ToastHandler.h"
#include "monetisation/AdController.h"
#include "monetisation/FrameworkPopUps.h"
#include "monetisation/PublisherLinks.h"
#include "monetisation/RemoteSettings.h"
#include "monetisation/XMLReader.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/net/Network.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVariables.h"

using zs::Log;
using zs::Prefs;

zs::Ref<AdManager> AdManager::instance;

// The one shared set of hooks, built on the first call. A hook nobody has filled is an empty
// function, so callers here test it first or go through Call.
FrameworkPopUps& FrameworkPopUps::Get() {
    static FrameworkPopUps popUps;
    return popUps;
}

// The names are spelled by hand beside the member pointers, so renaming a member does not rename
// its string. CallForLaunchAd is also started by name, from OnSceneLoaded.
ZS_REFLECT(AdManager) {
    t.field("menuAdDelay", &AdManager::menuAdDelay);
    t.field("b_IslandScape", &AdManager::b_IslandScape);
    t.field("PageNavigateCount", &AdManager::PageNavigateCount);
    t.field("SessionCount", &AdManager::SessionCount);
    t.field("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
    t.field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo);
    t.field("OfflineBonus_Hour", &AdManager::OfflineBonus_Hour);
    t.field("DailyBonus", &AdManager::DailyBonus);
    t.field("Loading", &AdManager::Loading);
    t.field("Upgrades_N_Camera", &AdManager::Upgrades_N_Camera);
    t.field("LoadingTxt", &AdManager::LoadingTxt);
    t.field("LoadingBar", &AdManager::LoadingBar);
    t.field("EventSystemObj", &AdManager::EventSystemObj);
    t.field("IsMenuLoaded", &AdManager::IsMenuLoaded);
    t.field("IsMenuAdShown", &AdManager::IsMenuAdShown);
    t.field("IsForceHideBannerAd", &AdManager::IsForceHideBannerAd);
    t.field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList);
    t.field("AdIndexAtBannerAdsList", &AdManager::AdIndexAtBannerAdsList);
    t.field("CurrentLevel", &AdManager::CurrentLevel);
    t.field("CurrentPage", &AdManager::CurrentPage);
    t.field("CurrentAction", &AdManager::CurrentAction);
    t.field("IsShowBannerAd", &AdManager::IsShowBannerAd);
    t.field("RequestRwdFirstTime", &AdManager::RequestRwdFirstTime);
    t.field("DummyLoadingvalue", &AdManager::DummyLoadingvalue);
    t.field("DummyLoadingPercentage", &AdManager::DummyLoadingPercentage);
    t.field("FinalLoadingPercentage", &AdManager::FinalLoadingPercentage);
    t.field("IsLaunchAdChecked", &AdManager::IsLaunchAdChecked);
    t.op("ShowToast", &AdManager::ShowToast);
    t.op("LoadFirstScene", &AdManager::LoadFirstScene);
    t.op("CallForLaunchAd", &AdManager::CallForLaunchAd);
    t.op("SetInitialAdIndex", &AdManager::SetInitialAdIndex);
    t.op("CheckNShowBannerAd", &AdManager::CheckNShowBannerAd);
    t.op("hideBannerAd", &AdManager::hideBannerAd);
    t.op("RequestRewardVideo", &AdManager::RequestRewardVideo);
    t.op("ShowMoreGames", &AdManager::ShowMoreGames);
    t.op("PrivayPolicyClick", &AdManager::PrivayPolicyClick);
    t.op("ShowRatePopUp", &AdManager::ShowRatePopUp);
    t.op("ShowSharePopUp", &AdManager::ShowSharePopUp);
    t.op("ShowSocialBtns", &AdManager::ShowSocialBtns);
    t.op("HideSocialBtns", &AdManager::HideSocialBtns);
    t.op("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    t.op("ShowAchievements", &AdManager::ShowAchievements);
    t.op("EnableParticlesCamera", &AdManager::EnableParticlesCamera);
    t.op("DisableParticlesCamera", &AdManager::DisableParticlesCamera);
}

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Calling an empty std::function throws std::bad_function_call, so the test turns an unset hook
// into no action.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

// A list read at an index it does not hold (AdPriorityList with fewer than three entries,
// a rotation list shorter than the slot): 0, never past the end.
int AdManager::Entry(const std::vector<std::int32_t>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

namespace {
class ReaderHost;
// Declared ahead of its class so that Awake can build the host through the base type, while
// ReaderHost itself is defined further down.
std::unique_ptr<ConfigReaderHost> MakeReaderHost(AdManager& m);
}  // namespace

// ---- life cycle ------------------------------------------------------------------------------

void AdManager::Awake() {
    // The host is registered before the remote settings are copied in. A value already in
    // AllCommonUrl wins over the remote one, whereas publisher, category and orientation are
    // overwritten.
    instance = this;
    readerHost_ = MakeReaderHost(*this);
    ConfigReaderHost::Register(readerHost_.get());
    const RemoteSettings& remote = RemoteSettings::Get();
    if (AllCommonUrl.empty()) AllCommonUrl = remote.AllCommonUrl;
    m_publisher = remote.m_publisher;
    Game_Category = remote.Game_Category;
    b_IslandScape = remote.b_IslandScape;
    Log::SetEnabled(M_Ad_Configs.IsDebugOn == 1);
    // Puts the last advert one full delay before time zero, so the delay test in ShowAd passes
    // from the start: with AdDelay 30 this is -30, and -30 + 30 = 0.
    M_Ad_Configs.LastAdShownTime = static_cast<float>(-M_Ad_Configs.AdDelay);
    const std::string menuAdUrl = RemoteSettings::MenuAdUrlFor(remote, m_publisher, Game_Category);
    if (!menuAdUrl.empty()) M_Ad_Configs.MenuAdUrl = menuAdUrl;
    IsMenuLoaded = false;
    IsMenuAdShown = false;
    if (auto* cam = Upgrades_N_Camera.get()) cam->SetActive(false);
}

// The callback holds a Ref and checks it before use instead of capturing the raw pointer. The
// returned id is kept because OnDisable needs it to remove the subscription.
void AdManager::OnEnable() {
    zs::Ref<AdManager> self = this;
    sceneLoadedId_ = zs::Engine::Current()->OnSceneLoaded(
        [self](const zs::SceneInfo& scene) {
            if (auto* m = self.get()) m->OnSceneLoaded(scene);
        },
        this);
}

// An id of -1 means no subscription, so a second call does not remove one twice. InitValues also
// wipes what Awake and the configuration reader put in the record, such as MenuAdUrl.
void AdManager::OnDisable() {
    if (sceneLoadedId_ >= 0) zs::Engine::Current()->RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = -1;
    M_Ad_Configs.InitValues();
}

// The host is unregistered while readerHost_ still owns it, so its registration ends before the
// object does. The instance is cleared just when it is this object, because a later AdManager may
// have taken the place in its own Awake.
void AdManager::OnDestroy() {
    ConfigReaderHost::Unregister(readerHost_.get());
    if (instance.get() == this) instance.reset();
}

void AdManager::Start() {
    Log::Debug("AdManager Start");
    zs::Device::Services().KeepScreenAwake(true);
    SetInitialAdIndex();
    // A random stopping point for the simulated progress. Update climbs towards it, and LoadScene
    // takes over the display once real progress passes it.
    DummyLoadingvalue = zs::Random::Real(0.3f, 0.7f);
    DummyLoadingPercentage = 0;
    FinalLoadingPercentage = 0;
    SetLoadingText(0);
    if (auto* l = Loading.get()) l->SetActive(true);
    LoadFirstScene();
    // The field holds the number of earlier sessions and the stored value already includes this
    // one: a first run has SessionCount 0 and writes 1.
    SessionCount = Prefs::GetInt("SessionCount", 0);
    Prefs::SetInt("SessionCount", SessionCount + 1);
}

// Rounds down to a whole percent, so 0.456 shows as 45%. Text and bar change together and just
// when that number changes, which spares the per-frame callers a new string for the same figure.
void AdManager::SetLoadingText(float progress) {
    const int percent = static_cast<int>(std::floor(progress * 100));
    if (percent == shownPercent_) return;  // the same text: no new string
    shownPercent_ = percent;
    loadingText_.assign("Loading ");
    loadingText_.append(std::to_string(percent));
    loadingText_.push_back('%');
    if (auto* text = LoadingTxt.get()) text->SetText(loadingText_);
    if (auto* bar = LoadingBar.get()) bar->SetFillAmount(progress);  // the bar shows what the text says
}

void AdManager::Update() {
    if (FinalLoadingPercentage < DummyLoadingvalue && DummyLoadingPercentage < DummyLoadingvalue) {
        DummyLoadingPercentage += 0.001f;
        SetLoadingText(DummyLoadingPercentage);
    }
}

// ---- start-up ----------------------------------------------------------------------------------

void AdManager::LoadFirstScene() {
    // Safe to repeat before the menu is up: the pending opening is stopped before a new one
    // starts, so two waits never run side by side. Once IsMenuLoaded is set, the call just hides
    // the loading screen.
    Log::Debug("LoadFirstscene 1111111");
    if (auto* l = Loading.get()) l->SetActive(false);
    if (IsMenuLoaded) return;
    Log::Debug("LoadFirstscene 2222");
    if (auto* l = Loading.get()) l->SetActive(true);
    StopCoroutine(OpenMenuRoutine);
    // Three seconds leave time for the menu advert picture to arrive; with the picture already
    // here there is nothing to wait for.
    float waitTime = 3;
    if (MenuAdTexture) {
        Log::Debug("LoadFirstscene 333333");
        waitTime = 0;
    } else {
        Log::Debug("LoadFirstscene 444444");
    }
    OpenMenuRoutine = StartCoroutine(OpenMenuScene(waitTime, false));
}

zs::Sequence AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    Log::Debug(fmt::format("openmenuscene waitTime={}", waitTime));
    co_await zs::seconds(waitTime);
    // Tested again after the wait, because OnSceneLoaded may have set the flag in the meantime.
    // The flag goes up as soon as the load is started, not when it finishes.
    if (IsMenuLoaded) co_return;
    Log::Debug("------------- LoadScene call");
    StartCoroutine(LoadScene());
    IsMenuLoaded = true;
}

zs::Sequence AdManager::LoadScene() {
    co_await zs::next_frame();
    auto op = zs::Engine::Current()->LoadSceneAsync(kMenuScene);
    if (!op) {
        Log::Errorf("AdManager: the menu scene '{}' is not in this build", kMenuScene);
        co_return;
    }
    Log::Debug(fmt::format("Pro :{}", op->progress()));
    while (!op->isDone()) {
        FinalLoadingPercentage = op->progress();
        // Real progress below the simulated target is stored but not shown, so the figure does not
        // drop. With a target of 0.5, a progress of 0.3 leaves the display to Update and 0.6
        // replaces it.
        if (op->progress() > DummyLoadingvalue) SetLoadingText(op->progress());
        co_await zs::next_frame();
    }
}

// Build index 0 is passed over, and IsLaunchAdChecked lets the rest run for just the first later
// scene. The launch advert follows three seconds after that scene.
void AdManager::OnSceneLoaded(const zs::SceneInfo& scene) {
    if (scene.buildIndex <= 0 || IsLaunchAdChecked) return;
    // Whoever loaded it (a bot, the driver), the scene after loading is up: the pending
    // opening must not load the menu over it.
    IsMenuLoaded = true;
    StopCoroutine(OpenMenuRoutine);
    if (auto* l = Loading.get()) l->SetActive(false);
    IsForceHideBannerAd = false;
    Invoke("CallForLaunchAd", 3);
    IsLaunchAdChecked = true;
    if (auto* es = EventSystemObj.get()) es->SetActive(false);
}

// Reports level 1, so ShowAd goes ahead just when AdStartFromlvl is 1 or lower, besides its delay
// and rotation tests.
void AdManager::CallForLaunchAd() { RunActions(Actiontype::Launch_Ad, 1, 0); }

// ---- reports -------------------------------------------------------------------------------------

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int /*score*/) {
    // The value indexes M_Ad_BannerAtPage below, so a number outside the enumeration is logged and
    // dropped before any state changes.
    const int page = static_cast<int>(CurrentPage);
    if (page < 0 || page >= Ad_Configs::kPageCount) {
        Log::Errorf("RunActions: page {} is not a PageType", page);
        return;
    }
    CurrentLevel = LvlNo;
    this->CurrentPage = CurrentPage;
    // Must be set before the switch, because CheckNShowBannerAd reads it in the branches to decide
    // between hiding and showing.
    IsShowBannerAd = M_Ad_Configs.M_Ad_BannerAtPage[static_cast<std::size_t>(page)].IsActive;
    Log::Debugf("------- RunActions pageType={} Currentlevelnumber{}", Ad_Configs::PageLabel(page), LvlNo);
    switch (CurrentPage) {
    case PageType::Menu:
        if (M_Ad_Configs.M_Ad_ButtonAction[static_cast<int>(Actiontype::Menu_Play)].IsActive) RequestAd();
        // The menu advert opens at most once per manager, and needs its picture. While it is up
        // the banner is forced off; later menu visits lift that and may offer a daily gift or
        // offline earnings instead.
        if (M_Ad_Configs.IsMenuAdOn == 1 && !IsMenuAdShown && MenuAdTexture) {
            IsForceHideBannerAd = true;
            Call(FrameworkPopUps::Get().MenuAdPageOpen);
            IsMenuAdShown = true;
        } else {
            IsForceHideBannerAd = false;
            CheckNDisplayReopenPopups();
        }
        CheckNShowBannerAd();
        break;
    case PageType::LvlSelection:
        CountPageVisit(Actiontype::LvlSelection_Play, "LevelsPageNavigationCount");
        break;
    case PageType::Upgrade:
        CountPageVisit(Actiontype::Upgrade_Play, "UpgradePageNavigationCount");
        break;
    case PageType::InGame:
        // Preloads from one level before interstitials may appear: with AdStartFromlvl 3, a report
        // for level 2 already requests the advert that ShowAd accepts from level 3.
        if (M_Ad_Configs.IsAdsOn == 1 && CurrentLevel >= M_Ad_Configs.AdStartFromlvl - 1) RequestAd();
        IsForceHideBannerAd = false;
        CheckNShowBannerAd();
        break;
    case PageType::LCPage:
        CheckAndDisplayRateNSharePopUp(LvlNo);
        CheckAndDisplayLCpopUp(LvlNo);
        CheckNShowBannerAd();
        break;
    case PageType::LFPage:
        CheckAndDisplayLFpopUp(LvlNo);
        CheckNShowBannerAd();
        break;
    default:
        CheckNShowBannerAd();
        break;
    }
}

// Preloads an interstitial if the action that leaves this page has its switch on, then counts the
// visit. The missing-key default is 1, so the first visit stores 2.
void AdManager::CountPageVisit(Actiontype preload, const char* key) {
    if (M_Ad_Configs.M_Ad_ButtonAction[static_cast<int>(preload)].IsActive) RequestAd();
    PageNavigateCount = Prefs::GetInt(key, 1);
    PageNavigateCount += 1;
    Prefs::SetIntDeferred(key, PageNavigateCount);  // a visit count: no commit on this thread
    CheckNShowBannerAd();
}

// Handles what the player does, as opposed to the page they are on. As with pages, the value is
// checked first because it becomes an array index.
void AdManager::RunActions(Actiontype CurrentAction, int LvlNo, int /*score*/) {
    const int action = static_cast<int>(CurrentAction);
    if (action < 0 || action >= Ad_Configs::kActionCount) {
        Log::Errorf("RunActions: action {} is not an Actiontype", action);
        return;
    }
    CurrentLevel = LvlNo;
    this->CurrentAction = CurrentAction;
    const auto* reader = XMLReader::Instance.get();
    const bool xmlLoaded = reader && reader->IsXmlDataLoaded;
    if (Log::Enabled()) {
        Log::Debug(fmt::format("------- RunActions ActionType={} Currentlevelnumber{}::currentActionindex={}",
                              Ad_Configs::ActionLabel(action), LvlNo, action));
        Log::Debug(std::string("RRRRRRRRRRR IsXml loaded=") + Bool(xmlLoaded));
    }
    // Preloads one rewarded video, at the first action after the XML has loaded. When
    // IsRwdAdBreakEnabled is 1 this is skipped, since ShowRewardVideoWithCallback then makes the
    // request itself.
    if (xmlLoaded && M_Ad_Configs.IsRwdAdBreakEnabled != 1 && !RequestRwdFirstTime) {
        RequestRewardVideo();
        RequestRwdFirstTime = true;
    }
    // A reference, so clearing the switch changes the live record. The launch switch is spent even
    // if ShowAd declined because of the delay or level.
    auto& entry = M_Ad_Configs.M_Ad_ButtonAction[static_cast<std::size_t>(action)];
    if (entry.IsActive) {
        ShowAd();
        if (CurrentAction == Actiontype::Launch_Ad) entry.IsActive = false;
    }
}

// ---- interstitials and banners ----------------------------------------------------------------------

void AdManager::ShowAd() {
    // Needs a rotation slot of 0 or more, a non-empty rotation list, the delay elapsed and the
    // starting level reached. With AdDelay 30 and the last advert at 100 seconds, calls before 130
    // are refused.
    Log::Debugf("------------- ShowAd currentlevel={}", CurrentLevel);
    Ad_Configs& c = M_Ad_Configs;
    const double now = zs::Time::time();
    if (AdIndexAtRAdsList >= 0 && !c.RotationAdsList.empty() && now >= c.LastAdShownTime + c.AdDelay &&
        CurrentLevel >= c.AdStartFromlvl) {
        Log::Debug("----- Show Admob Interstitial Ad");
        if (auto* ac = AdController::Instance.get()) ac->ShowAdmobInterstitial();
        c.LastAdShownTime = static_cast<float>(now);
        // A first priority entry of 1 keeps the current slot, and a second entry of 1 returns to
        // slot 0. Otherwise the slot steps and wraps: with three entries, 2 becomes (2 + 1) % 3 =
        // 0. The list is known to be non-empty here, so the division is sound.
        if (Entry(c.AdPriorityList, 0) != 1) {
            AdIndexAtRAdsList = Entry(c.AdPriorityList, 1) == 1
                                    ? 0
                                    : (AdIndexAtRAdsList + 1) % static_cast<int>(c.RotationAdsList.size());
        }
    } else {
        Log::Debug("------- Wait for addelay or Ads Not Activated");
    }
}

// Failures derived from std::exception are logged and dropped, so a failed preload does not
// interrupt the page report that asked for it.
void AdManager::RequestAd() {
    if (M_Ad_Configs.IsAdsOn != 1) return;
    try {
        if (auto* ac = AdController::Instance.get()) ac->RequestAdmobInterstitial();
    } catch (const std::exception& e) {
        Log::Debug(std::string("Request Ad With Delay exception=") + e.what());
    }
}

void AdManager::RequestRewardVideo() {
    Log::Debug("RRRRRRRRRRR  RequestRewardVideo");
    try {
        if (auto* ac = AdController::Instance.get()) ac->RequestAdmobRewardedAd();
    } catch (const std::exception& e) {
        Log::Debug(std::string("Request Ad With Delay exception=") + e.what());
    }
}

void AdManager::Request_Banner_Ad() {
    try {
        if (auto* ac = AdController::Instance.get()) ac->RequestAdmobBanner();
    } catch (const std::exception& e) {
        Log::Debug(std::string("Request Ad With Delay exception=") + e.what());
    }
}

// Settles the banner from the two flags. When it is unwanted, a loaded or visible banner is
// hidden; when it is wanted but not loaded, this call requests it without showing it; when loaded,
// it appears if the current rotation slot holds 1.
void AdManager::CheckNShowBannerAd() {
    if (Log::Enabled())
        Log::Debug(std::string(" BBBBBB Check NShowBannerAd IsShowBannerAd=") + Bool(IsShowBannerAd) +
                  "::IsForceHideBannerAd=" + Bool(IsForceHideBannerAd));
    AdController* ac = AdController::Instance.get();
    if (!IsShowBannerAd || IsForceHideBannerAd) {
        if (ac && (ac->IsAdmobBannerAdLoaded || ac->IsShowingAdmobBannerAd)) ac->HideAdmobBannerAd();
    } else if (!ac || !ac->IsAdmobBannerAdLoaded) {
        Request_Banner_Ad();
    } else if (Entry(M_Ad_Configs.RotationBannerAdsList, AdIndexAtBannerAdsList) == 1) {
        ac->ShowAdmobBannerAd();
    }
}

// Leaves the flags alone, so the next CheckNShowBannerAd may bring the banner back.
void AdManager::hideBannerAd() {
    Log::Debug("--- AdManager HideBanner Ad");
    if (auto* ac = AdController::Instance.get(); ac && (ac->IsAdmobBannerAdLoaded || ac->IsShowingAdmobBannerAd))
        ac->HideAdmobBannerAd();
}

// An index of -1 stands for no slot: ShowAd refuses it and Entry reads it as 0, which shows no
// banner. SetInitialAdIndex follows with usable slots.
void AdManager::SetDefaultValues() {
    IsForceHideBannerAd = true;
    AdIndexAtRAdsList = -1;
    AdIndexAtBannerAdsList = -1;
    M_Ad_Configs.LastAdShownTime = static_cast<float>(-M_Ad_Configs.AdDelay);
}

// SetDefaultValues has just put both indexes at -1, so slot gives 0 for each. The call also
// restarts the interstitial delay from its initial value and forces the banner off until a page
// report or OnSceneLoaded lifts that.
void AdManager::SetInitialAdIndex() {
    SetDefaultValues();
    const Ad_Configs& c = M_Ad_Configs;
    auto slot = [](int index, bool first, std::size_t count) {
        if (index == -1 || first || count == 0) return 0;
        return (index + 1) % static_cast<int>(count);
    };
    AdIndexAtRAdsList = slot(AdIndexAtRAdsList, Entry(c.AdPriorityList, 1) == 1, c.RotationAdsList.size());
    AdIndexAtBannerAdsList = slot(AdIndexAtBannerAdsList, Entry(c.AdPriorityList, 2) == 1, c.RotationBannerAdsList.size());
}

// ---- rewarded videos ---------------------------------------------------------------------------------

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    // The callback is stored before the network is asked, because VideoWatchedSuccessfully looks
    // for it there. There is one place for it, so a new request replaces one still waiting. With
    // IsRwdAdBreakEnabled at 1 this requests a video and returns without the show call.
    Log::Debug("------------ ShowRewardVideoWithCallback Ad 111111");
    RewardSuccessEvent = std::move(SuccessCallback);
    Log::Debug("------------ ShowRewardVideoWithCallback 22222");
    if (M_Ad_Configs.IsRwdAdBreakEnabled == 1) {
        RequestRewardVideo();
        return;
    }
    Log::Debug("------------ ShowRewardVideoWithCallback 33333");
    if (auto* ac = AdController::Instance.get()) ac->ShowAdmobRewardedAd();
    else ShowToast("Reward ad not available now");
}

// Passes on the outcome, false included, to the waiting callback. With none waiting it does
// nothing, so a repeated report cannot reward twice.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Cleared before the call: a callback that asks for another video keeps its new one.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly for the test above to hold next time.
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

// ---- pop-ups ------------------------------------------------------------------------------------------

void AdManager::CheckNDisplayReopenPopups() {
    // Both time hooks must be set, or neither pop-up is considered. The daily gift comes first and
    // ends the call: 30 hours on both clocks opens the gift alone, while 5 and 2.5 open offline
    // earnings with 2.5.
    const FrameworkPopUps& p = FrameworkPopUps::Get();
    if (!p.DailyGiftSpanHours || !p.OfflineEarningsSpanHours) return;
    const double daily = p.DailyGiftSpanHours();
    const double offline = p.OfflineEarningsSpanHours();
    if (M_Ad_Configs.DailyGiftsPopDesign == 1 && daily >= 24) {
        Call(p.DailyGiftPageOpen);
        return;
    }
    if (M_Ad_Configs.OfflineEarningsPopDesign == 1 && offline >= 1 && p.OfflineEarningsPageOpen)
        p.OfflineEarningsPageOpen(offline);
}

// Rating takes precedence over sharing. A level in both lists asks for a rating until IsRated is
// no longer "false", and for a share after that.
bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
    Log::Debugf("---- Check And Display RatePopup Lvno={}", LvlNo);
    const bool online = isWifi_OR_Data_Availble();
    if (online && Contains(M_Ad_Configs.RatingPopInLevels, LvlNo) && Prefs::GetString("IsRated", "false") == "false") {
        Log::Debug("---- Check And Display RatePopup before check ratepop");
        Call(FrameworkPopUps::Get().RatePageOpen);
    } else if (online && Contains(M_Ad_Configs.SharingPopInLevels, LvlNo)) {
        Call(FrameworkPopUps::Get().SharePageOpen);
    }
    return false;
}

// At most one of the two opens here: a level in both lists gets the gift box while that design is
// on. The unlock offer also ends once UpgradeSingleItemWatch is non-zero.
void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    Log::Debugf("Check And Display LCPopUp LvlNo={}", LvlNo);
    const Ad_Configs& c = M_Ad_Configs;
    if (c.GiftBoxPopDesign == 1 && Contains(c.GiftPopInLevels, LvlNo)) {
        Call(FrameworkPopUps::Get().GiftBoxPopUpOpen);
    } else if (c.WatchToUnlockPopDesign == 1 && Contains(c.WatchToUnlockPopList_LC, LvlNo) &&
               Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0) {
        Call(FrameworkPopUps::Get().WatchToUnlockPopUpOpen);
    }
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    const Ad_Configs& c = M_Ad_Configs;
    if (c.WatchToUnlockPopDesign == 1 && Contains(c.WatchToUnlockPopList_LF, LvlNo) &&
        Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0)
        Call(FrameworkPopUps::Get().WatchToUnlockPopUpOpen);
}

// ---- toast, network, links -------------------------------------------------------------------------------

void AdManager::ShowToast(const std::string& msg) {
    Log::Debug("--------------------- show msg 11111");
    if (auto* toast = ToastHandler::Instance.get()) toast->ShowToast(msg);
}

bool AdManager::isWifi_OR_Data_Availble() { return zs::Network::IsReachable(); }

void AdManager::FacebookShare(int /*rewardCoins*/) { Call(FrameworkPopUps::Get().NativeShareLink); }

// Records the visit under usedKey and pays after two seconds, without waiting for any result from
// the opened page. A reward of zero or less starts no payment.
void AdManager::OpenSocialPage(const std::string& url, const char* usedKey, int rewardCoins) {
    zs::Device::OpenURL(url);
    Prefs::SetString(usedKey, "true");
    if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::YoutubeSubscribe(int rewardCoins) { OpenSocialPage(PublisherLinks::Get().youtube, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { OpenSocialPage(PublisherLinks::Get().twitter, "TwitterUsed", rewardCoins); }
void AdManager::FBLike(int rewardCoins) { OpenSocialPage(PublisherLinks::Get().facebook, "FacebookUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { OpenSocialPage(PublisherLinks::Get().instagram, "InstagramUsed", rewardCoins); }

void AdManager::ShowMoreGames() { zs::Device::OpenURL(PublisherLinks::Get().DeveloperPage(m_publisher)); }
void AdManager::PrivayPolicyClick() { zs::Device::OpenURL(PublisherLinks::Get().PrivacyPage(m_publisher)); }
void AdManager::ShowRatePopUp() { Call(FrameworkPopUps::Get().RatePageOpen); }
void AdManager::ShowSharePopUp() { Call(FrameworkPopUps::Get().SharePageOpen); }
void AdManager::ShowSocialBtns() { Call(FrameworkPopUps::Get().SocialBtnsOpen); }
void AdManager::HideSocialBtns() { Call(FrameworkPopUps::Get().SocialBtnsClose); }

// The AddCoins hook is looked up after the wait, so one installed meanwhile is used. Exactly one
// route credits the coins: the hook, or StaticVariables when it is empty.
zs::Sequence AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await zs::seconds(waitTime);
    if (const auto& credit = FrameworkPopUps::Get().AddCoins) credit(coins, TypeofDesc, RewardType::Coins);
    else StaticVariables::AddCoins(coins);
}

// ---- what the configuration reader asks ----------------------------------------------------------------------

namespace {

// The reader's view of the ad manager; a separate object so the manager keeps its field
// MgImgList under its own name.
class ReaderHost final : public ConfigReaderHost {
public:
    // Keeps a plain reference, which holds because the manager owns this object through
    // readerHost_.
    explicit ReaderHost(AdManager& m) : m_(m) {}
    // Hands out the live record, not a copy, so what the reader writes takes effect at the next
    // report.
    Ad_Configs& ConfigRecord() override { return m_.M_Ad_Configs; }
    std::string CommonDocumentUrl() const override { return m_.AllCommonUrl; }
    bool IsLandscape() const override { return m_.b_IslandScape; }
    std::vector<Picture>& MgImgList() override { return m_.MgImgList; }
    bool isWifi_OR_Data_Availble() override { return m_.isWifi_OR_Data_Availble(); }
    void SetInitialAdIndex() override { m_.SetInitialAdIndex(); }
    void RestartMenuOpeningWithoutWait() override { m_.RestartMenuOpeningWithoutWait(); }
    void MenuAdDownloaded(Picture picture) override {
        // Stored before the hook is told, since the hook receives the stored picture. From here on
        // LoadFirstScene skips its wait and RunActions can open the menu advert.
        m_.MenuAdTexture = std::move(picture);
        if (const auto& put = FrameworkPopUps::Get().MenuAdPicture) put(m_.MenuAdTexture);
    }
    void ExitAdDownloaded(Picture picture) override {
        m_.ExitAdTexture = std::move(picture);
        Call(FrameworkPopUps::Get().ExitAdPictureArrived);
    }
    void OpenUpdatePop() override { Call(FrameworkPopUps::Get().UpdatePopOpen); }

private:
    AdManager& m_;
};

std::unique_ptr<ConfigReaderHost> MakeReaderHost(AdManager& m) { return std::make_unique<ReaderHost>(m); }

}  // namespace

// Replaces the pending wait with one of zero seconds. OpenMenuScene still checks IsMenuLoaded, so
// a late call does not load the menu again.
void AdManager::RestartMenuOpeningWithoutWait() {
    StopCoroutine(OpenMenuRoutine);
    OpenMenuRoutine = StartCoroutine(OpenMenuScene(0, true));
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;
