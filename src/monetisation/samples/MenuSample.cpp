/*
 * Connects the menu's buttons to the ad manager and the sample coin count. Start shows the coins
 * and schedules the page report, while the buttons act at once. Each handler looks the manager up
 * afresh and skips its call when there is none. Video rewards arrive later through
 * SampleCoins::WatchVideo, so their callbacks look up again whatever they touch.
 */
#include "monetisation/samples/MenuSample.h"

#include "monetisation/AdManager.h"
#include "monetisation/CoinsAddedPopUp.h"
#include "monetisation/samples/SampleCoins.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(MenuSample) {
    t.field("CoinsTxt", &MenuSample::CoinsTxt);
    t.op("CallRunActions", &MenuSample::CallRunActions);
    t.op("PlayClick", &MenuSample::PlayClick);
    t.op("WatchVideo", &MenuSample::WatchVideo);
    t.op("ShowRewardVideoAd", &MenuSample::ShowRewardVideoAd);
    t.op("ShowAd", &MenuSample::ShowAd);
    t.op("FBShareClick", &MenuSample::FBShareClick);
    t.op("MoreGamesClick", &MenuSample::MoreGamesClick);
    t.op("LBClick", &MenuSample::LBClick);
    t.op("ACHClick", &MenuSample::ACHClick);
    t.op("SubmitScore", &MenuSample::SubmitScore);
    t.op("AdsCheckButtonClick", &MenuSample::AdsCheckButtonClick);
}

void MenuSample::Start() {
    Log::Error("------------ menuSampel start");
    SampleCoins::Show(CoinsTxt);
    auto* ad = AdManager::instance.get();
    // Waits menuAdDelay, or 1 second without a manager. The method is named by string, so a rename
    // must change this too; it looks the manager up again when it runs.
    Invoke("CallRunActions", ad ? ad->menuAdDelay : 1.0f);
}

void MenuSample::CallRunActions() {
    Log::Error("------------ menuSampel CallRunActions");
    if (auto* ad = AdManager::instance.get()) ad->RunActions(PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() {
    Log::Debug("PlayClick");
    SceneManager::LoadScene("LevelSelectionSample");
    // The Actiontype argument selects a different RunActions overload from the PageType used for
    // page reports.
    if (auto* ad = AdManager::instance.get()) ad->RunActions(Actiontype::Menu_Play, 1, 0);
}

void MenuSample::WatchVideo() {
    Log::Debug("---- MenuWatchVideo Click");
    Ref<MenuSample> self(this);
    SampleCoins::WatchVideo([self] {
        // Coins are stored even if the menu has gone by then; only the label needs it. From the
        // initial 100 the count becomes 1100. The pop-up's amount below must be kept equal to this
        // one.
        SampleCoins::Add(1000);
        if (auto* m = self.get()) SampleCoins::Show(m->CoinsTxt);
        Log::Debug("------ Menu Watched video successfully");
        if (auto* p = CoinsAddedPopUp::instance.get()) p->Open(1000, RewardDescType::WatchVideo);
    });
}

// Acknowledges the reward with a toast only; the coin count stays as it is.
void MenuSample::ShowRewardVideoAd() {
    SampleCoins::WatchVideo([] {
        if (auto* ad = AdManager::instance.get()) ad->ShowToast(" Rewarded ");
    });
}

void MenuSample::ShowAd() {
    if (auto* ad = AdManager::instance.get()) ad->ShowAd();
}
void MenuSample::FBShareClick() {
    if (auto* ad = AdManager::instance.get()) ad->FacebookShare(0);
}
void MenuSample::MoreGamesClick() {
    if (auto* ad = AdManager::instance.get()) ad->ShowMoreGames();
}
void MenuSample::LBClick() {
    if (auto* ad = AdManager::instance.get()) ad->ShowLeaderBoards();
}
void MenuSample::ACHClick() {
    if (auto* ad = AdManager::instance.get()) ad->ShowAchievements();
}
void MenuSample::SubmitScore() {
    if (auto* ad = AdManager::instance.get()) ad->SubmitScore(0);
}
void MenuSample::AdsCheckButtonClick() { SceneManager::LoadScene("AdsCheckPage"); }
