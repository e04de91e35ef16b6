#include "monetisation/AdManager.h"

#include <algorithm>

#include "frontend/ToastHandler.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/FrameworkPopUps.h"
#include "platform/net/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

zs::Ref<AdManager> AdManager::instance;

ZS_REFLECT(AdManager) {
    t.field("b_IslandScape", &AdManager::b_IslandScape);
    t.field("menuAdDelay", &AdManager::menuAdDelay);
    t.field("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
    t.field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo);
    t.field("OfflineBonus_Hour", &AdManager::OfflineBonus_Hour);
    t.field("DailyBonus", &AdManager::DailyBonus);
    t.field("Upgrades_N_Camera", &AdManager::Upgrades_N_Camera);
    t.field("CurrentPage", &AdManager::CurrentPage);
    t.field("CurrentAction", &AdManager::CurrentAction);
    t.field("CurrentLevel", &AdManager::CurrentLevel);
    t.op("ShowToast", &AdManager::ShowToast);
    t.op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully);
}

void AdManager::Awake() {
    instance = this;
    if (auto* cam = Upgrades_N_Camera.get()) cam->SetActive(false);
}

void AdManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

FrameworkPopUps& FrameworkPopUps::Get() {
    static FrameworkPopUps popUps;
    return popUps;
}

void AdManager::RunActions(PageType page, int LvlNo, int /*score*/) {
    this->CurrentPage = page;
    CurrentLevel = LvlNo;
    switch (page) {
        case PageType::Menu: CheckNDisplayReopenPopups(); break;
        case PageType::LCPage:
            CheckAndDisplayRateNSharePopUp(LvlNo);
            CheckAndDisplayLCpopUp(LvlNo);
            break;
        case PageType::LFPage: CheckAndDisplayLFpopUp(LvlNo); break;
        default: break;
    }
}

namespace {
bool Has(const std::vector<std::int32_t>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

bool AdManager::isWifi_OR_Data_Availble() { return zs::Network::reachability() != zs::NetworkReachability::NotReachable; }

void AdManager::CheckNDisplayReopenPopups() {
    auto& f = FrameworkPopUps::Get();
    if (!f.DailyGiftSpanHours || !f.OfflineEarningsSpanHours) return;
    const double offline = f.OfflineEarningsSpanHours();
    const double daily = f.DailyGiftSpanHours();
    if (M_Ad_Configs.DailyGiftsPopDesign == 1 && daily >= 24.0) {
        if (f.DailyGiftPageOpen) f.DailyGiftPageOpen();
        return;
    }
    if (M_Ad_Configs.OfflineEarningsPopDesign == 1 && offline >= 1.0 && f.OfflineEarningsPageOpen)
        f.OfflineEarningsPageOpen(offline);
}

bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
    auto& f = FrameworkPopUps::Get();
    if (isWifi_OR_Data_Availble() && Has(M_Ad_Configs.RatingPopInLevels, LvlNo) &&
        zs::Prefs::GetString("IsRated", "false") == "false") {
        if (f.RatePageOpen) f.RatePageOpen();
    } else if (isWifi_OR_Data_Availble() && Has(M_Ad_Configs.SharingPopInLevels, LvlNo)) {
        if (f.SharePageOpen) f.SharePageOpen();
    }
    return false;
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    auto& f = FrameworkPopUps::Get();
    if (M_Ad_Configs.GiftBoxPopDesign == 1 && Has(M_Ad_Configs.GiftPopInLevels, LvlNo)) {
        if (f.GiftBoxPopUpOpen) f.GiftBoxPopUpOpen();
    } else if (M_Ad_Configs.WatchToUnlockPopDesign == 1 && Has(M_Ad_Configs.WatchToUnlockPopList_LC, LvlNo) &&
               zs::Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0) {
        if (f.WatchToUnlockPopUpOpen) f.WatchToUnlockPopUpOpen();
    }
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    auto& f = FrameworkPopUps::Get();
    if (M_Ad_Configs.WatchToUnlockPopDesign == 1 && Has(M_Ad_Configs.WatchToUnlockPopList_LF, LvlNo) &&
        zs::Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0 && f.WatchToUnlockPopUpOpen)
        f.WatchToUnlockPopUpOpen();
}

void AdManager::RunActions(Actiontype action, int LvlNo, int /*score*/) {
    this->CurrentAction = action;
    CurrentLevel = LvlNo;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    ShowToast("Reward ad not available now");
}

void AdManager::VideoWatchedSuccessfully(bool rewarded) {
    if (!RewardSuccessEvent) return;
    auto callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(rewarded);
}

void AdManager::ShowToast(const std::string& text) {
    if (auto* toast = ToastHandler::Instance.get()) toast->ShowToast(text);
}

void AdManager::LoadFirstScene() {
    if (gameObject().engine().HasScene("0_Menu")) gameObject().engine().LoadScene("0_Menu");
}

void AdManager::FacebookShare(int /*rewardCoins*/) {}

void AdManager::Follow(const char* usedKey, int rewardCoins) {
    zs::Prefs::SetString(usedKey, "true");
    if (rewardCoins > 0) CallbacksController::Credit(rewardCoins, RewardDescType::Sharing, RewardType::Coins);
}

void AdManager::FBLike(int c) { Follow("FacebookUsed", c); }
void AdManager::YoutubeSubscribe(int c) { Follow("YoutubeUsed", c); }
void AdManager::TwitterFollow(int c) { Follow("TwitterUsed", c); }
void AdManager::InstagramFollow(int c) { Follow("InstagramUsed", c); }

void AdManager::ShowRatePopUp() {
    if (auto& open = FrameworkPopUps::Get().RatePageOpen) open();
}
